/*
 * Looks up rules and property values in a shared rule store; the handles carry the store and an
 * index, so nothing is copied until text is returned.
 */
#include "html/css_rules.h"

#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace html {

std::string CssStyleDeclaration::getAttribute(std::string_view name) const {
  const detail::CssDeclaration* found = nullptr;
  for (const auto& declaration : m_rule.Data().declarations) {
    if (!win::EqualsIgnoreCase(declaration.name, name)) continue;
    // "color: red !important; color: blue" gives "red"; of two important declarations the later
    // one wins.
    if (found == nullptr || declaration.important || !found->important) found = &declaration;
  }
  return found == nullptr ? std::string() : found->value;
}

// Even an empty list has a store, because length() dereferences it.
CssRuleList::CssRuleList() : m_store(std::make_shared<const detail::CssRuleStore>()) {}

CssRuleList::CssRuleList(detail::CssRuleStore rules)
    : m_store(std::make_shared<const detail::CssRuleStore>(std::move(rules))) {}

CssStyleRule CssRuleList::item(long index) const {
  if (index < 0 || index >= length()) throw win::VbError(win::vbErrInvalidProcedureCall);
  return CssStyleRule(detail::CssRuleRef{m_store, static_cast<std::size_t>(index)});
}

}  // namespace html
