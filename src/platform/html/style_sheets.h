#pragma once
// The style sheets of a page document: one for every style element, in document order.
// Linked style sheets (<link rel=stylesheet>) are not read: a page document has no folder to
// resolve their addresses against.

#include <memory>

#include "html/css_rules.h"

namespace html {

namespace detail {
class Page;
}

class StyleSheet {
 public:
  CssRuleList rules() const { return m_rules; }

 private:
  friend class StyleSheetList;
  explicit StyleSheet(CssRuleList rules) : m_rules(std::move(rules)) {}

  CssRuleList m_rules;
};

// A live list: it reflects the page as it is when it is read.
class StyleSheetList {
 public:
  long length() const;
  // Raises error 5 for an index outside 0 .. length - 1.
  StyleSheet item(long index) const;

 private:
  friend class Document;
  explicit StyleSheetList(std::shared_ptr<detail::Page> page) : m_page(std::move(page)) {}

  std::shared_ptr<detail::Page> m_page;
};

}  // namespace html
