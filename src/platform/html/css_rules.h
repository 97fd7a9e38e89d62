#pragma once
// A style sheet's rules as the page editor's CSS engine offers them: every style rule in source
// order, repeated selectors kept, each with its selector text and its declarations, whatever
// their property names. The objects are handles onto one shared, immutable rule list, so a
// rule or its style stays valid as long as any of them is held.
//
// At-rules are not rules of this list: "@import" and "@charset" statements are skipped, and so
// is the whole block of "@media", "@font-face" and the like, nested rules included, so that a
// rule meant for another medium never answers for the screen.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace html {

namespace detail {

struct CssDeclaration {
  std::string name;
  std::string value;
  bool important = false;
};

struct CssRuleData {
  std::string selectorText;
  std::vector<CssDeclaration> declarations;  // in source order, repeats kept
};

using CssRuleStore = std::vector<CssRuleData>;

// One rule of a shared store, as the handles hold it.
struct CssRuleRef {
  std::shared_ptr<const CssRuleStore> store;
  std::size_t index = 0;
  const CssRuleData& Data() const { return (*store)[index]; }
};

}  // namespace detail

class CssStyleDeclaration {
 public:
  // The value text of the property `name`, compared without regard to case, or "" when the
  // rule does not declare it. Of several declarations the last one counts, except that a
  // later one never overrides an "!important" one, as in a browser's style object.
  std::string getAttribute(std::string_view name) const;

 private:
  friend class CssStyleRule;
  explicit CssStyleDeclaration(detail::CssRuleRef rule) : m_rule(std::move(rule)) {}

  detail::CssRuleRef m_rule;
};

class CssStyleRule {
 public:
  // The selector as written, trimmed, its blanks collapsed, a comma followed by one blank and
  // the combinators ">", "+", "~" between single blanks; a grouped selector stays one rule.
  // Comments are dropped; escapes stay as written.
  std::string selectorText() const { return m_rule.Data().selectorText; }
  CssStyleDeclaration style() const { return CssStyleDeclaration(m_rule); }

 private:
  friend class CssRuleList;
  explicit CssStyleRule(detail::CssRuleRef rule) : m_rule(std::move(rule)) {}

  detail::CssRuleRef m_rule;
};

class CssRuleList {
 public:
  CssRuleList();
  explicit CssRuleList(detail::CssRuleStore rules);

  long length() const { return static_cast<long>(m_store->size()); }
  // Raises error 5 (invalid procedure call or argument) for an index outside 0 .. length - 1.
  CssStyleRule item(long index) const;

 private:
  std::shared_ptr<const detail::CssRuleStore> m_store;
};

// Reads a style sheet's text. Malformed text gives the rules that can be read: a block left
// open at the end still counts, a rule whose block never opens is dropped.
CssRuleList ParseCssRules(std::string_view css);

}  // namespace html
