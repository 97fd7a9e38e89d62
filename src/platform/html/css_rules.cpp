#include "html/css_rules.h"

#include "win/ansi_text.h"
#include "win/vb_error.h"

namespace html {

std::string CssStyleDeclaration::getAttribute(std::string_view name) const {
  const detail::CssDeclaration* found = nullptr;
  for (const auto& declaration : (*m_store)[m_index].declarations) {
    if (!win::EqualsIgnoreCase(declaration.name, name)) continue;
    if (found == nullptr || declaration.important || !found->important) found = &declaration;
  }
  return found == nullptr ? std::string() : found->value;
}

CssStyleDeclaration::CssStyleDeclaration(std::shared_ptr<const detail::CssRuleStore> store, std::size_t index)
    : m_store(std::move(store)), m_index(index) {}

CssStyleRule::CssStyleRule(std::shared_ptr<const detail::CssRuleStore> store, std::size_t index)
    : m_store(std::move(store)), m_index(index) {}

std::string CssStyleRule::selectorText() const { return (*m_store)[m_index].selectorText; }

CssStyleDeclaration CssStyleRule::style() const { return CssStyleDeclaration(m_store, m_index); }

CssRuleList::CssRuleList() : m_store(std::make_shared<const detail::CssRuleStore>()) {}

CssRuleList::CssRuleList(detail::CssRuleStore rules)
    : m_store(std::make_shared<const detail::CssRuleStore>(std::move(rules))) {}

CssStyleRule CssRuleList::item(long index) const {
  if (index < 0 || index >= length()) throw win::VbError(win::vbErrInvalidProcedureCall);
  return CssStyleRule(m_store, static_cast<std::size_t>(index));
}

}  // namespace html
