// The reading of style sheets into rules, and what the theme stylesheet reader relies on.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "html/css_rules.h"

namespace {

// Keeps duplicates and order, so comparing the result also checks how many rules were read.
std::vector<std::string> Selectors(const html::CssRuleList& rules) {
  std::vector<std::string> out;
  for (long i = 0; i < rules.length(); ++i) out.push_back(rules.item(i).selectorText());
  return out;
}

// Meant for sheets of exactly one rule. The count check does not stop the function, so a sheet
// without rules returns a marker text that cannot be mistaken for "", the answer for a property
// that is absent.
std::string Value(std::string_view css, std::string_view name) {
  const auto rules = html::ParseCssRules(css);
  EXPECT_EQ(rules.length(), 1) << css;
  return rules.length() > 0 ? rules.item(0).style().getAttribute(name) : std::string("<no rule>");
}

// A theme stylesheet as FrontPage writes them, with the forms the reader meets.
const std::string kThemeSheet =
    ".mstheme\r\n"
    "{\r\n"
    "\tnav-banner-image: url(abanner.gif);\r\n"
    "\tnavbutton-vert-normal: url(avbtn.gif);\r\n"
    "\tlist-image-1: url('abull1.gif');\r\n"
    "}\r\n"
    ".mstheme-bannertxt\r\n"
    "{\r\n"
    "\tfont-family: Arial;\r\n"
    "\tcolor: rgb(255, 255, 255);\r\n"
    "}\r\n"
    ".mstheme, body { color: #000000 }\r\n"
    "/* the separators come in a block of their own */\r\n"
    ".mstheme\r\n"
    "{\r\n"
    "\tseparator-image: url( \"arule.gif\" );\r\n"
    "\ttop-bar-button: URL (aglobal.gif) !important;\r\n"
    "}\r\n"
    "BODY\r\n"
    "{\r\n"
    "\tbackground-image: url(abkgnd.gif);\r\n"
    "}\r\n";

TEST(CssRuleWalk, GivesEveryRuleInSourceOrderWithRepeatedSelectorsKept) {
  EXPECT_EQ(Selectors(html::ParseCssRules(kThemeSheet)),
            (std::vector<std::string>{".mstheme", ".mstheme-bannertxt", ".mstheme, body", ".mstheme", "BODY"}));
}

TEST(CssRuleWalk, EachRuleKeepsItsOwnDeclarations) {
  const auto rules = html::ParseCssRules(kThemeSheet);
  // Fatal, because the fixed indexes up to 4 below need all five rules.
  ASSERT_EQ(rules.length(), 5);
  EXPECT_EQ(rules.item(0).style().getAttribute("list-image-1"), "url('abull1.gif')");
  // Rules 0 and 3 share the selector ".mstheme" but are not merged: each answers "" for a property
  // that only the other declares. A reader wanting all theme properties has to visit both.
  EXPECT_EQ(rules.item(0).style().getAttribute("separator-image"), "");
  EXPECT_EQ(rules.item(3).style().getAttribute("separator-image"), "url( \"arule.gif\" )");
  EXPECT_EQ(rules.item(3).style().getAttribute("list-image-1"), "");
  EXPECT_EQ(rules.item(3).style().getAttribute("top-bar-button"), "URL (aglobal.gif)");
  EXPECT_EQ(rules.item(4).style().getAttribute("background-image"), "url(abkgnd.gif)");
  EXPECT_EQ(rules.item(1).style().getAttribute("color"), "rgb(255, 255, 255)");
}

TEST(CssRuleWalk, GroupedSelectorStaysOneRuleThatNeverEqualsOneOfItsParts) {
  // Code that looks for ".mstheme" by comparing the whole selector text must not pick up a group.
  // Even ".mstheme," with nothing after the comma keeps a text different from the plain selector.
  for (const std::string css : {".mstheme, body{a:b}", ".mstheme,body{a:b}", "body ,.mstheme{a:b}", ".mstheme,{a:b}"}) {
    const auto rules = html::ParseCssRules(css);
    ASSERT_EQ(rules.length(), 1) << css;
    const std::string text = rules.item(0).selectorText();
    EXPECT_NE(text, ".mstheme") << css;
    EXPECT_NE(text, "body") << css;
  }
}

struct SelectorCase {
  std::string prelude;
  std::string selectorText;
};

// Found by GoogleTest through the argument's namespace; PrintToString escapes line breaks and odd
// bytes, which keeps the parameter readable in reports.
void PrintTo(const SelectorCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.prelude); }

class SelectorTextCases : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(SelectorTextCases, SerialisesAsABrowser) {
  const auto rules = html::ParseCssRules(GetParam().prelude + "{a:b}");
  ASSERT_EQ(rules.length(), 1) << GetParam().prelude;
  EXPECT_EQ(rules.item(0).selectorText(), GetParam().selectorText);
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, SelectorTextCases,
    ::testing::Values(SelectorCase{"  .mstheme\r\n", ".mstheme"}, SelectorCase{"\t.mstheme , body ", ".mstheme, body"},
                      SelectorCase{".mstheme,body", ".mstheme, body"}, SelectorCase{".a \r\n\t .b", ".a .b"},
                      SelectorCase{"a>b", "a > b"}, SelectorCase{"a  +  b ~c", "a + b ~ c"},
                      SelectorCase{".a/* comment */.b", ".a.b"}, SelectorCase{"/* before */ body /* after */", "body"},
                      SelectorCase{"a:not(.b,.c)", "a:not(.b,.c)"}, SelectorCase{"A:Link", "A:Link"},
                      SelectorCase{".mst\\68 eme", ".mst\\68 eme"}, SelectorCase{".caf\xE9", ".caf\xE9"}));

struct PropertyCase {
  std::string declared;
  std::string asked;
};

void PrintTo(const PropertyCase& c, std::ostream* out) { *out << c.declared << " as " << c.asked; }

class PropertyNameCases : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyNameCases, AreFoundByExactNameWithoutRegardToCase) {
  const std::string css = ".mstheme { " + GetParam().declared + ": url(x.gif) }";
  EXPECT_EQ(Value(css, GetParam().asked), "url(x.gif)") << css;
  // Together these two lookups rule out prefix and suffix matching: with "list-image-1" declared,
  // neither "list-image-1-1" nor "ist-image-1" may find it.
  EXPECT_EQ(Value(css, GetParam().asked + "-1"), "") << "a longer name is another property";
  EXPECT_EQ(Value(css, GetParam().asked.substr(1)), "") << "so is a shorter one";
}

// Unlike selector text, property names have their escapes resolved: "\-" is a plain hyphen, so the
// last case is found under the unescaped name.
INSTANTIATE_TEST_SUITE_P(ThemeProperties, PropertyNameCases,
                         ::testing::Values(PropertyCase{"nav-banner-image", "nav-banner-image"},
                                           PropertyCase{"NAV-Banner-Image", "nav-banner-image"},
                                           PropertyCase{"navbutton-vert-normal", "NAVBUTTON-VERT-NORMAL"},
                                           PropertyCase{"navbutton-horiz-hovered", "navbutton-horiz-hovered"},
                                           PropertyCase{"navbutton-prev-pushed", "Navbutton-Prev-Pushed"},
                                           PropertyCase{"list-image-1", "list-image-1"},
                                           PropertyCase{"Separator-Image", "separator-image"},
                                           PropertyCase{"top-bar-button", "TOP-BAR-BUTTON"},
                                           PropertyCase{"background-image", "Background-Image"},
                                           PropertyCase{"nav\\-banner-image", "nav-banner-image"}));  // an escaped name

class ValueFormCases : public ::testing::TestWithParam<std::string> {};

TEST_P(ValueFormCases, AreKeptAsWritten) {
  // The same value is tried with blanks and a semicolon around it, then packed tightly against
  // colon and brace. Blanks at the edges are trimmed, but those inside, as in "url( abanner.gif
  // )", belong to the value.
  EXPECT_EQ(Value(".mstheme { nav-banner-image: " + GetParam() + " ; }", "nav-banner-image"), GetParam());
  EXPECT_EQ(Value(".mstheme{nav-banner-image:" + GetParam() + "}", "nav-banner-image"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(UrlForms, ValueFormCases,
                         ::testing::Values("url(abanner.gif)", "URL (abanner.gif)", "url( abanner.gif )",
                                           "url('abanner.gif')", "url(\"abanner.gif\")", "url( 'abanner.gif' )",
                                           "url('abanner.gif' )", "url(sub/abanner.gif)", "url(   )", "none",
                                           "url(caf\xE9.gif)", "url('\xC3\xA9t\xC3\xA9.gif')"));

TEST(CssRuleWalk, ValueWithoutClosingParenthesisRunsToTheEnd) {
  // The end of the text closes parenthesis, declaration and block alike, and no ")" is added to
  // the value.
  EXPECT_EQ(Value(".mstheme { nav-banner-image: url(abanner.gif", "nav-banner-image"), "url(abanner.gif");
}

TEST(CssRuleWalk, CommentsAreNotPartOfRulesOrValues) {
  // The first comment holds what looks like a whole rule; Value's check for a single rule would
  // catch it being read.
  const std::string css =
      "/* .mstheme { list-image-1: url(no.gif) } */\n"
      ".mstheme { /* list-image-1: url(no.gif); */ list-image-1: /* a */ url(yes.gif) /* b */; }";
  EXPECT_EQ(Value(css, "list-image-1"), "url(yes.gif)");
}

TEST(CssRuleWalk, HtmlCommentMarkersAroundTheSheetAreIgnored) {
  // The markers count as blanks between rules. Were the second "<!--" kept, it would become part
  // of the "body" selector.
  const auto rules = html::ParseCssRules("<!--\r\n.mstheme { a: b }\r\n-->\r\n<!-- body { c: d } -->");
  EXPECT_EQ(Selectors(rules), (std::vector<std::string>{".mstheme", "body"}));
}

TEST(CssRuleWalk, ImportantIsStripped) {
  EXPECT_EQ(Value(".a { b: url(x.gif) !important }", "b"), "url(x.gif)");
  EXPECT_EQ(Value(".a { b: url(x.gif) ! IMPORTANT; }", "b"), "url(x.gif)");
  // Only the exact word is a priority, so "!importantly" stays in the value. When nothing but the
  // priority is written, the result is the same "" as for a missing property.
  EXPECT_EQ(Value(".a { b: x !importantly }", "b"), "x !importantly");
  EXPECT_EQ(Value(".a { b: !important }", "b"), "");
}

TEST(CssRuleWalk, AtRulesAndTheirBlocksAreNotRules) {
  // Statements such as @import end at their semicolon, the others at the end of their block. The
  // print rule must not surface, or its image would pass for a screen one. Inside .mstheme, the
  // @page block is skipped whole and reading resumes right after its brace, with no semicolon
  // needed.
  const auto rules = html::ParseCssRules(
      "@charset \"windows-1252\";\n@import url(other.css);\n"
      "@media print { .mstheme { list-image-1: url(print.gif) } }\n"
      "@font-face { font-family: x; src: url(x.ttf) }\n"
      ".mstheme { @page { margin: 0 } list-image-1: url(screen.gif) }");
  ASSERT_EQ(Selectors(rules), (std::vector<std::string>{".mstheme"}));
  EXPECT_EQ(rules.item(0).style().getAttribute("list-image-1"), "url(screen.gif)");
}

TEST(CssRuleWalk, BrokenDeclarationsAreSkippedAndTheRestRead) {
  // Recovery happens at the next semicolon, so one broken declaration costs only itself and "c" is
  // still read. An empty value cannot be told from an absent property.
  const auto rules = html::ParseCssRules(
      ".a { no-colon url(x.gif); : orphan; 5px: y; empty: ; c: ok } .next { d: (unclosed; e: f } .lost { g: h }");
  ASSERT_EQ(Selectors(rules), (std::vector<std::string>{".a", ".next"}));
  const auto style = rules.item(0).style();
  EXPECT_EQ(style.getAttribute("no-colon"), "");
  EXPECT_EQ(style.getAttribute("empty"), "");
  EXPECT_EQ(style.getAttribute("c"), "ok");
  // An unclosed parenthesis takes in the rest of the sheet, as in a browser.
  EXPECT_EQ(rules.item(1).style().getAttribute("d"), "(unclosed; e: f } .lost { g: h }");
  EXPECT_EQ(rules.item(1).style().getAttribute("e"), "");
}

// A closer with no opener before it does not end the value; only the semicolon or the block's
// brace does. This is the opposite of an unclosed opener, which swallows both.
TEST(CssRuleWalk, MismatchedClosersInsideABlockAreOrdinaryTokens) {
  const auto rules = html::ParseCssRules(".a { b: x ) ] y; c: z } .d { e: f }");
  ASSERT_EQ(rules.length(), 2);
  EXPECT_EQ(rules.item(0).style().getAttribute("b"), "x ) ] y");
  EXPECT_EQ(rules.item(0).style().getAttribute("c"), "z");
}

struct MalformedCase {
  std::string css;
  std::vector<std::string> selectors;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.css); }

class MalformedCases : public ::testing::TestWithParam<MalformedCase> {};

// Whatever the damage, parsing returns a list instead of failing; the expected selectors show
// which rules survive.
TEST_P(MalformedCases, YieldTheRulesThatCanBeRead) {
  EXPECT_EQ(Selectors(html::ParseCssRules(GetParam().css)), GetParam().selectors);
}

// A rule counts once its block has opened, even if a string inside is still open. Stray closers
// and semicolons become the start of a selector that never gets a block, and so drop out. An
// unclosed @media takes in the rest. The zero-byte case needs its explicit length of 15, and both
// it and the control bytes show that such bytes join the next selector.
INSTANTIATE_TEST_SUITE_P(
    Malformed, MalformedCases,
    ::testing::Values(MalformedCase{".a{x:y} .b { x: y", {".a", ".b"}},  // a block open at the end counts
                      MalformedCase{".a{x:y} .b", {".a"}},               // a rule without a block does not
                      MalformedCase{".a{x:y} .b { x: 'open", {".a", ".b"}}, MalformedCase{".a{x:y} /* open", {".a"}},
                      MalformedCase{".a{x:y} }}} ]] )) ;;", {".a"}},
                      MalformedCase{"{x:y} .a{x:y}", {".a"}},  // no selector, no rule
                      MalformedCase{".a{x:y} @media screen { .b{x:y}", {".a"}},
                      MalformedCase{std::string(".a{x:\0}\0.b{x:y}", 15), {".a", std::string("\0.b", 3)}},
                      MalformedCase{".a{x:y}\x01\x02\xFF .b{x:y}", {".a", "\x01\x02\xFF .b"}}));

// The first value is not valid UTF-8 and the second is, yet both come back byte for byte: nothing
// is decoded or replaced on the way.
TEST(CssRuleWalk, ValuesKeepTheirBytesWhateverTheEncoding) {
  EXPECT_EQ(Value(".mstheme{list-image-1:url('caf\xE9\x80.gif')}", "list-image-1"), "url('caf\xE9\x80.gif')");
  EXPECT_EQ(Value(".mstheme{list-image-1:url(\xC3\xA9t\xC3\xA9.gif)}", "list-image-1"), "url(\xC3\xA9t\xC3\xA9.gif)");
}

TEST(CssRuleWalk, DeepNestingNeitherCrashesNorLosesEarlierRules) {
  // At 200000 levels, a parser that calls itself for each level would exhaust the stack. Only the
  // first rule is pinned here, and the count may be higher.
  for (const char opener : {'(', '[', '{'}) {
    const std::string css = ".a{x:y} .b{c:" + std::string(200000, opener) + "}";
    const auto rules = html::ParseCssRules(css);
    ASSERT_GE(rules.length(), 1) << opener;
    EXPECT_EQ(rules.item(0).style().getAttribute("x"), "y") << opener;
  }
  // A name directly followed by "(" is a function, a separate way to nest. Here the unclosed
  // second rule must be counted too.
  const std::string functions = ".a{x:y} .b{c:" + [] {
    std::string s;
    for (int i = 0; i < 100000; ++i) s += "f(";
    return s;
  }();
  EXPECT_EQ(html::ParseCssRules(functions).length(), 2);
}

// Cut anywhere, a sheet gives the rules before the cut unchanged; only the last rule read may
// be incomplete.
TEST(CssRuleWalk, EveryPrefixGivesTheCompleteRulesBeforeIt) {
  // The additions give the cuts an at-rule block, an escaped quote inside a string and a priority
  // to fall into.
  const std::string sample = kThemeSheet + "@media print{.x{y:z}} .s { a: 'str\\'ing'; b: url(u.gif) !important }";
  const auto full = html::ParseCssRules(sample);
  // Runs from the empty text to the full sheet, both included. The view ends at the cut without a
  // terminating zero, so the parser has to respect the given length.
  for (std::size_t cut = 0; cut <= sample.size(); ++cut) {
    const auto rules = html::ParseCssRules(std::string_view(sample).substr(0, cut));
    // Must come before the loop, which indexes the full list with positions from the shortened
    // one.
    ASSERT_LE(rules.length(), full.length()) << cut;
    for (long i = 0; i < rules.length(); ++i) {
      // Holds even for the last rule: it exists only once its brace has been read, and by then its
      // selector is complete.
      ASSERT_EQ(rules.item(i).selectorText(), full.item(i).selectorText()) << cut;
      // The last rule may have been cut inside a declaration, for example at "url(aban", so its
      // values are not compared.
      if (i + 1 == rules.length()) break;
      for (const char* name :
           {"nav-banner-image", "list-image-1", "separator-image", "top-bar-button", "color", "a", "b"}) {
        ASSERT_EQ(rules.item(i).style().getAttribute(name), full.item(i).style().getAttribute(name))
            << cut << " " << name;
      }
    }
  }
}

TEST(CssRuleWalk, RandomBytesAlwaysFinish) {
  // A fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20240601);
  // Weighted towards characters that mean something in CSS, so that nesting, strings, escapes and
  // comments actually arise; evenly random bytes would seldom form them.
  const std::string alphabet = "{}()[];:,'\"\\/*!@#<>-+._ \n\r\tabcurl0123456789\x80\xE9\xFF";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size());  // one past the end stands for any byte
  // Draws int because the standard does not allow character types for this distribution.
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 300; ++round) {
    std::string css;
    for (int i = 0; i < 3000; ++i) {
      const std::size_t k = pick(random);
      css += k < alphabet.size() ? alphabet[k] : static_cast<char>(anyByte(random));
    }
    // Returning at all is the main check here: a step that consumed no input would loop for ever.
    const auto rules = html::ParseCssRules(css);
    for (long i = 0; i < rules.length(); ++i) {
      // Whatever the input, a block without a selector must not be listed as a rule.
      EXPECT_FALSE(rules.item(i).selectorText().empty());
      (void)rules.item(i).style().getAttribute("a");
    }
  }
}

}  // namespace
