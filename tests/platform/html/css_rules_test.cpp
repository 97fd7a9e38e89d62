/*
 * Feeds short style sheets to html::ParseCssRules and checks the objects that come back. The
 * parameterized cases wrap a declaration list in one rule and read a single property, which shows
 * which of several declarations counts. The other tests cover indexes outside the list and how
 * long rules and styles stay usable.
 */
#include "html/css_rules.h"

#include <gtest/gtest.h>

#include "win/vb_error.h"

namespace {

struct RepeatCase {
  std::string declarations;
  std::string value;
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.declarations); }

class RepeatedPropertyCases : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedPropertyCases, GiveTheValueABrowserStyleObjectGives) {
  const auto rules = html::ParseCssRules(".mstheme { " + GetParam().declarations + " }");
  ASSERT_EQ(rules.length(), 1);
  EXPECT_EQ(rules.item(0).style().getAttribute("list-image-1"), GetParam().value) << GetParam().declarations;
}

// A later declaration replaces an earlier one unless only the earlier is !important: of a, b
// !important, c the value b stays. The flag is not part of the value, and an undeclared property
// reads as an empty string.
INSTANTIATE_TEST_SUITE_P(
    LastDeclarationWins, RepeatedPropertyCases,
    ::testing::Values(
        RepeatCase{"list-image-1: url(a.gif); list-image-1: url(b.gif)", "url(b.gif)"},
        RepeatCase{"LIST-IMAGE-1: url(a.gif); list-image-1: url(b.gif); other: x", "url(b.gif)"},
        RepeatCase{"list-image-1: url(a.gif); list-image-2: url(b.gif)", "url(a.gif)"},
        RepeatCase{"list-image-1: url(a.gif); list-image-1: ;", "url(a.gif)"},  // an empty value is no declaration
        RepeatCase{"list-image-1: url(a.gif) !important; list-image-1: url(b.gif)", "url(a.gif)"},
        RepeatCase{"list-image-1: url(a.gif) !important; list-image-1: url(b.gif) !important", "url(b.gif)"},
        RepeatCase{"list-image-1: a; list-image-1: b !important; list-image-1: c", "b"},
        RepeatCase{"list-image-2: url(a.gif)", ""}));

TEST(CssRuleList, ItemOutsideTheListRaisesInvalidArgument) {
  const auto rules = html::ParseCssRules(".a{b:c} .d{e:f}");
  for (const long index : {-1L, 2L}) {
    try {
      (void)rules.item(index);
      ADD_FAILURE() << index;
    } catch (const win::VbError& e) {
      EXPECT_EQ(e.Number(), win::vbErrInvalidProcedureCall);
    }
  }
  EXPECT_EQ(html::CssRuleList().length(), 0);
}

TEST(CssRuleList, RulesAndStylesOutliveTheirList) {
  // The list is a temporary and the rule a local of the lambda, so both are gone before the style
  // is read.
  const html::CssStyleDeclaration style = [] {
    const html::CssStyleRule rule = html::ParseCssRules(".a{b:c}").item(0);
    EXPECT_EQ(rule.selectorText(), ".a");
    return rule.style();
  }();
  EXPECT_EQ(style.getAttribute("b"), "c");
}

}  // namespace
