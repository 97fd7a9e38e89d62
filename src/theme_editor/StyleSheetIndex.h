#pragma once
// The rules of one theme stylesheet, indexed once by selector, so that finding each element's
// property walks only the rules of its selector instead of every rule of the sheet.

#include <string>
#include <unordered_map>
#include <vector>

#include "html/css_rules.h"

class StyleSheetIndex {
 public:
  explicit StyleSheetIndex(html::CssRuleList rules);

  long RuleCount() const { return m_rules.length(); }

  // What walking the rules in order for `property` under `selector` (the selector compared
  // without regard to case) comes to: how many rules of that selector were asked, up to and
  // including the first that declares the property, and its value ("" when none does).
  struct Found {
    int rulesAsked = 0;
    std::string value;
  };
  Found Find(const std::string& selector, const std::string& property) const;

 private:
  html::CssRuleList m_rules;
  std::unordered_map<std::string, std::vector<long>> m_bySelector;  // lower-case selector -> rules
};
