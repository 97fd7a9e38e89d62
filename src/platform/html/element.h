#pragma once
// Elements of a page document and live collections of them. An element is a handle: it stays
// bound to its element when the page changes (an insertion shifts the text after it, and the
// page is parsed again); if the change took the element away, using the handle raises error 91.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GumboInternalNode;

namespace html {

namespace detail {
class Page;
}

class ElementCollection;

class Element {
 public:
  // The tag name as the page editor gives it: upper case for HTML elements ("IMG").
  std::string tagName() const;
  // The attribute's value with its character references resolved, or "" when the element has
  // none; the name is compared without regard to case. A value with bytes that are not UTF-8
  // (a Windows-1252 page) and no character reference comes as written.
  std::string getAttribute(std::string_view name) const;
  // Every element inside this one whose tag name is `name` (without regard to case; "*" for
  // all), in document order.
  ElementCollection getElementsByTagName(std::string_view name) const;
  // Inserts `html` into the page's own text right after this element's start tag and parses
  // the page again, so that the rest of the text stays byte for byte. "AfterBegin" (in any
  // letter case) is the position offered; any other raises error 5.
  void insertAdjacentHTML(std::string_view where, std::string_view html);

 private:
  friend class Document;
  friend class ElementCollection;
  friend class Selection;

  Element(std::shared_ptr<detail::Page> page, const GumboInternalNode* node);
  const GumboInternalNode* Node() const;

  std::shared_ptr<detail::Page> m_page;
  bool m_isBody;
  // The node and the page generation it belongs to; with the start position and the tag, the
  // node is found again in a later parse.
  mutable const GumboInternalNode* m_node;
  mutable std::size_t m_generation;
  mutable std::size_t m_start;
  int m_tag;
  bool m_inferred;
};

// A live collection: it reflects the page as it is when it is read.
class ElementCollection {
 public:
  long length() const;
  // Raises error 5 for an index outside 0 .. length - 1.
  Element item(long index) const;

 private:
  friend class Element;
  ElementCollection(Element scope, std::string name);
  const std::vector<const GumboInternalNode*>& Current() const;

  Element m_scope;
  std::string m_name;
  mutable std::vector<const GumboInternalNode*> m_items;
  mutable std::size_t m_generation = static_cast<std::size_t>(-1);
};

}  // namespace html
