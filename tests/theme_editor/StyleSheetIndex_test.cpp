/*
 * Checks how a property's value is looked up by selector in a list of parsed CSS rules. One index
 * is queried with several selector and property pairs, and each answer is judged by its value and
 * by the number of rules asked.
 */
#include "theme_editor/StyleSheetIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StyleSheetIndex, FindsTheFirstRuleOfTheSelectorThatDeclaresTheProperty) {
  const StyleSheetIndex index(
      html::ParseCssRules(".mstheme { color: red }"
                          "h1 { list-image-1: url(h1.gif) }"
                          ".mstheme, body { list-image-1: url(grouped.gif) }"
                          ".MSTheme { LIST-IMAGE-1: url(first.gif) }"
                          ".mstheme { list-image-1: url(later.gif); separator-image: url(sep.gif) }"
                          "BODY { background-image: url(back.jpg) }"));
  EXPECT_EQ(index.RuleCount(), 6);
  struct Case {
    std::string selector;
    std::string property;
    int rulesAsked;
    std::string value;
  };
  // For .mstheme the colour rule is asked first and misses, then the upper-case rule answers,
  // hence 2. The grouped rule counts for neither of its selectors.
  const std::vector<Case> cases = {
      {".mstheme", "list-image-1", 2, "url(first.gif)"},
      {".mstheme", "separator-image", 3, "url(sep.gif)"},
      {".mstheme", "nav-banner-image", 3, ""},
      {"body", "background-image", 1, "url(back.jpg)"},
      {"body", "list-image-1", 1, ""},
      {"td", "list-image-1", 0, ""},
  };
  for (const Case& c : cases) {
    const StyleSheetIndex::Found found = index.Find(c.selector, c.property);
    EXPECT_EQ(found.rulesAsked, c.rulesAsked) << c.selector << " " << c.property;
    EXPECT_EQ(found.value, c.value) << c.selector << " " << c.property;
  }
}

}  // namespace
