#pragma once
// The page editor's selection: a range of the page's own text. A text range created from it
// holds the HTML of the selected part as the page text has it.

#include <cstddef>
#include <memory>
#include <string>

namespace html {

namespace detail {
class Page;
}

class Element;

class TextRange {
 public:
  const std::string& htmlText() const { return m_htmlText; }

 private:
  friend class Selection;
  explicit TextRange(std::string htmlText) : m_htmlText(std::move(htmlText)) {}

  std::string m_htmlText;
};

class Selection {
 public:
  TextRange createRange() const;

  // The page editor's side. The range is a byte range of the page text, clamped to it; it
  // moves with the text when an insertion comes before it.
  void SetRange(std::size_t begin, std::size_t end);
  // Selects an element with everything in it, as a click on an image does. Raises error 5 for
  // an element of another page.
  void SelectElement(const Element& element);

 private:
  friend class Document;
  explicit Selection(std::shared_ptr<detail::Page> page) : m_page(std::move(page)) {}

  std::shared_ptr<detail::Page> m_page;
};

}  // namespace html
