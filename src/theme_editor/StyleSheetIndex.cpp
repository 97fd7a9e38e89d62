/*
 * Collects rule numbers by lower-cased selector in sheet order, which Find then follows until a
 * value is not empty.
 */
#include "theme_editor/StyleSheetIndex.h"

#include "win/ansi_text.h"

StyleSheetIndex::StyleSheetIndex(html::CssRuleList rules) : m_rules(std::move(rules)) {
  for (long r = 0; r < m_rules.length(); ++r)
    m_bySelector[win::ToLowerAscii(m_rules.item(r).selectorText())].push_back(r);
}

StyleSheetIndex::Found StyleSheetIndex::Find(const std::string& selector, const std::string& property) const {
  Found found;
  // The selector text is matched whole, so a rule for "a, b" is not found under "a".
  const auto rules = m_bySelector.find(win::ToLowerAscii(selector));
  if (rules == m_bySelector.end()) return found;
  for (const long r : rules->second) {
    ++found.rulesAsked;
    found.value = m_rules.item(r).style().getAttribute(property);
    if (!found.value.empty()) break;
  }
  return found;
}
