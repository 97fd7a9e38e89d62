#pragma once
// The HTML document of a page that FrontPage's page editor offers, over the page's own text.
// Like the COM object it stands for, a Document is a reference: copies, and the elements,
// style sheets and selections taken from it, all share one page, which lives as long as any
// of them.

#include <memory>
#include <string>

#include "html/element.h"
#include "html/selection.h"
#include "html/style_sheets.h"

namespace html {

namespace detail {
class Page;
}

class Document {
 public:
  // Any text is accepted: broken markup is read as browsers read it, and a page without a
  // body element still has a body.
  explicit Document(std::string text = {}, std::string url = {});

  const std::string& URL() const;
  // The page's whole text as it stands after any insertions.
  const std::string& Text() const;

  Element body() const;
  StyleSheetList styleSheets() const;
  Selection selection() const;

 private:
  std::shared_ptr<detail::Page> m_page;
};

}  // namespace html
