/*
 * Checks how the style elements of a page become a list of sheets, and how each sheet gives its
 * rules. A case parses a document, in some cases inserts markup at the start of its body, and then
 * reads back through styleSheets(), rules() and style(). Values are compared as exact text, spaces
 * and quotes included, so a parser that normalises a declaration would fail here.
 */
#include "html/style_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/document.h"
#include "win/vb_error.h"

namespace {

const std::string kBlankPage =
    "<html>\r\n\r\n<head>\r\n<title>New Page 1</title>\r\n</head>\r\n\r\n<body>\r\n\r\n</body>\r\n\r\n</html>\r\n";

// The two .mstheme rules stay separate in the expected results, each with its own declarations;
// merging rules of equal selectors would shift body from index 2 to 1.
const std::string kSheet =
    "/* graph1.css */\r\n"
    ".mstheme\r\n{\r\n\tnav-banner-image: url(abanner.gif);\r\n\tlist-image-1: url( 'abull1.gif' );\r\n}\r\n"
    ".mstheme\r\n{\r\n\tseparator-image: url(arule.gif);\r\n}\r\n"
    "body\r\n{\r\n\tbackground-image: url(abkgnd.gif);\r\n}\r\n";

std::vector<std::string> Selectors(const html::StyleSheet& sheet) {
  std::vector<std::string> out;
  const auto rules = sheet.rules();
  for (long i = 0; i < rules.length(); ++i) out.push_back(rules.item(i).selectorText());
  return out;
}

// The markup the theme stylesheet reader inserts: the sheet wrapped in a style element, or the
// file as it is when it has its own.
class StyleMarkupCases : public ::testing::TestWithParam<std::string> {};

TEST_P(StyleMarkupCases, GiveTheSheetsRulesWithoutTheMarkup) {
  html::Document document(kBlankPage);
  document.body().insertAdjacentHTML("AfterBegin", GetParam());
  const auto sheets = document.styleSheets();
  // The blank page has no style element of its own, so the one sheet must come from the insertion.
  ASSERT_EQ(sheets.length(), 1);
  EXPECT_EQ(Selectors(sheets.item(0)), (std::vector<std::string>{".mstheme", ".mstheme", "body"}));
  const auto rules = sheets.item(0).rules();
  EXPECT_EQ(rules.item(0).style().getAttribute("list-image-1"), "url( 'abull1.gif' )");
  EXPECT_EQ(rules.item(1).style().getAttribute("separator-image"), "url(arule.gif)");
  EXPECT_EQ(rules.item(2).style().getAttribute("background-image"), "url(abkgnd.gif)");
}

INSTANTIATE_TEST_SUITE_P(Markup, StyleMarkupCases,
                         ::testing::Values("\r\n<style>\r\n" + kSheet + "\r\n</style>\r\n",
                                           "\r\n<STYLE type=\"text/css\">\r\n<!--\r\n" + kSheet +
                                               "-->\r\n</STYLE>\r\n\r\n",
                                           "\r\n<style>" + kSheet));  // a file whose style element is never closed

TEST(PageStyleSheets, EveryStyleElementInDocumentOrder) {
  // Four style elements give three sheets: the one inside svg counts, the one inside template does
  // not.
  html::Document document(
      "<html><head><style>.head{a:b}</style></head><body><p>x</p><style>.body{a:b}</style>"
      "<svg><style>.svg{a:b}</style></svg><template><style>.template{a:b}</style></template></body></html>");
  const auto sheets = document.styleSheets();
  ASSERT_EQ(sheets.length(), 3);
  EXPECT_EQ(Selectors(sheets.item(0)), std::vector<std::string>{".head"});
  EXPECT_EQ(Selectors(sheets.item(1)), std::vector<std::string>{".body"});
  EXPECT_EQ(Selectors(sheets.item(2)), std::vector<std::string>{".svg"});
}

TEST(PageStyleSheets, ListFollowsInsertionsAndSheetsKeepTheirRules) {
  html::Document document("<html><head><style>.old{a:b}</style></head><body></body></html>");
  const auto sheets = document.styleSheets();
  // Taken before the insertion, to show that a sheet already handed out keeps its rules when the
  // list grows.
  const html::StyleSheet old = sheets.item(0);
  document.body().insertAdjacentHTML("AfterBegin", "<style>.new{c:d}</style>");
  // The list object predates the insertion and still reports the new sheet, which comes second
  // because body follows head.
  ASSERT_EQ(sheets.length(), 2);
  EXPECT_EQ(Selectors(sheets.item(1)), std::vector<std::string>{".new"});
  EXPECT_EQ(Selectors(old), std::vector<std::string>{".old"});
}

TEST(PageStyleSheets, APageWithoutStyleHasNone) {
  html::Document document("<body><p style=\"color: red\">x</p></body>");
  EXPECT_EQ(document.styleSheets().length(), 0);
  try {
    (void)document.styleSheets().item(0);
    // Reached only if item(0) on the empty list returns instead of raising.
    FAIL();
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), win::vbErrInvalidProcedureCall);
  }
}

TEST(PageStyleSheets, SheetBytesPassUnchangedWhateverTheEncoding) {
  html::Document document(kBlankPage);
  // E9 93 followed by a dot is not valid UTF-8, while C3 A9 is, so a conversion in either
  // direction would alter one of the two. The zero byte is added as a counted string, since a
  // plain literal would end at it.
  document.body().insertAdjacentHTML("AfterBegin", "<style>.mstheme{list-image-1:url('caf\xE9\x93.gif');x:" +
                                                       std::string(1, '\0') + ";}.caf\xC3\xA9{y:z}</style>");
  const auto rules = document.styleSheets().item(0).rules();
  ASSERT_EQ(rules.length(), 2);
  EXPECT_EQ(rules.item(0).style().getAttribute("list-image-1"), "url('caf\xE9\x93.gif')");
  EXPECT_EQ(rules.item(0).style().getAttribute("x"), std::string(1, '\0'));
  EXPECT_EQ(rules.item(1).selectorText(), ".caf\xC3\xA9");
}

}  // namespace
