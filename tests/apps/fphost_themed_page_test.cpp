// How fphost shows a themed page: the theme's stylesheets linked into the page's head, the
// pictures of the theme's own properties made into rules, and nothing from a stylesheet that could
// leave the rule it goes into.

#include "themed_page.h"

#include <gtest/gtest.h>

#include "frontpage/theme_properties.h"
#include "scoped_prefix.h"

namespace {

// The tests cover three steps of showing a theme: finding a property's picture address in
// stylesheet text, reading a theme folder into a ThemeLook, and writing such a look into a page's
// HTML. The first and last work on strings alone, so their inputs and expected results stand in
// the tests. Reading a folder needs real files, so that test writes a small theme to drive C of a
// scoped prefix and reads it twice with different settings.
struct ImageCase {
  const char* name;
  const char* styleSheet;
  const char* property;
  const char* address;
};

class ThemeImageOf : public testing::TestWithParam<ImageCase> {};

TEST_P(ThemeImageOf, FindsTheAddressOfThePropertyOnly) {
  EXPECT_EQ(fphost::ThemeImageOf(GetParam().styleSheet, GetParam().property), GetParam().address);
}

// Property names and url match in any case, and quotes and padding are dropped. A name that merely
// ends in the wanted one is passed over, so y.gif is found and not x.gif. The search ends with the
// property's own value: "none" gives an empty address although a url follows in the next
// declaration.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ThemeImageOf,
    testing::Values(ImageCase{"Plain", ".mstheme { list-image-1: url(b.gif); }", "list-image-1", "b.gif"},
                    ImageCase{"QuotedAnyCase", ".mstheme{LIST-IMAGE-1 : URL( 'b 1.gif' )}", "list-image-1", "b 1.gif"},
                    ImageCase{"LongerNameIsAnother", ".m { xlist-image-1: url(x.gif); list-image-1: url(y.gif) }",
                              "list-image-1", "y.gif"},
                    ImageCase{"NoUrlInItsValue", ".m { separator-image: none; a: url(x.gif) }", "separator-image", ""},
                    ImageCase{"Missing", ".m { color: red }", "separator-image", ""}),
    [](const testing::TestParamInfo<ImageCase>& sheet) { return std::string(sheet.param.name); });

TEST(ThemedPageHtml, LinksTheSheetsBeforeTheHeadEndsAndKeepsTheRestOfThePage) {
  const std::string page = "<html><head><title>t</title></head><body><ul><li>x</li></ul></body></html>";
  fphost::ThemeLook look;
  look.styleSheets = {"file:///w/_themes/a/theme.css", "file:///w/_themes/a/graph1.css"};
  look.bulletImage = "file:///w/_themes/a/b.gif";
  look.backgroundImage = false;
  const std::string shown = fphost::ThemedPageHtml(page, look);
  // Matching from the very start of the page shows that the links go in after the title and that
  // nothing before them changed.
  EXPECT_TRUE(shown.starts_with("<html><head><title>t</title><link rel=")) << shown;
  EXPECT_NE(shown.find("href=\"file:///w/_themes/a/theme.css\">\r\n<link rel=\"stylesheet\" type=\"text/css\" "
                       "href=\"file:///w/_themes/a/graph1.css\">"),
            std::string::npos);
  EXPECT_NE(shown.find("ul { list-style-image: url(\"file:///w/_themes/a/b.gif\"); }"), std::string::npos);
  // The rule is marked !important so that it outweighs a background picture set by the linked
  // sheets.
  EXPECT_NE(shown.find("body { background-image: none !important; }"), std::string::npos);
  EXPECT_TRUE(shown.ends_with("</style>\r\n</head><body><ul><li>x</li></ul></body></html>"));
  // Without a head there is no place for the links, so the page comes back as it was.
  EXPECT_EQ(fphost::ThemedPageHtml("<p>no head</p>", {}), "<p>no head</p>");
}

TEST(ReadThemeLook, TakesTheSheetsOfTheSettingsAndNoPictureAddressThatCouldLeaveItsRule) {
  test_support::ScopedPrefix prefix;
  const auto theme = prefix.DriveC() / "web" / "_themes" / "a";
  test_support::WriteNativeFile(theme / "theme.css", "body { color: red }");
  test_support::WriteNativeFile(theme / "graph0.css", ".mstheme { list-image-1: url(b0.gif) }");
  // Written into a rule as it stands, this address would close its quoted string and then the
  // style element.
  test_support::WriteNativeFile(theme / "graph1.css",
                                ".mstheme { list-image-1: url(b\"</style><script>.gif); separator-image: url(r.gif) }");
  const fphost::ThemeLook normal =
      fphost::ReadThemeLook("C:\\web\\_themes\\a", "file:///t", fp::fpThemeBackgroundImage);
  EXPECT_EQ(normal.styleSheets, (std::vector<std::string>{"file:///t/theme.css", "file:///t/graph0.css"}));
  EXPECT_EQ(normal.bulletImage, "file:///t/b0.gif");
  EXPECT_TRUE(normal.backgroundImage);
  // The active setting swaps graph0.css for graph1.css, and leaving out the background flag turns
  // the background picture off.
  const fphost::ThemeLook active = fphost::ReadThemeLook("C:\\web\\_themes\\a", "file:///t", fp::fpThemeActiveGraphics);
  EXPECT_EQ(active.styleSheets.back(), "file:///t/graph1.css");
  EXPECT_EQ(active.bulletImage, "");
  // An address is refused by itself: r.gif from the same rule is still taken.
  EXPECT_EQ(active.lineImage, "file:///t/r.gif");
  EXPECT_FALSE(active.backgroundImage);
}

}  // namespace
