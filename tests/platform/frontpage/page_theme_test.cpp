/*
 * Checks how a page's theme tag is read from and written into its HTML text. The tag's content is
 * a theme name, a row of digits for the settings and an optional ", default" for a page that
 * follows its web. Reading yields a PageTheme or nothing; writing returns the whole page with the
 * tag replaced or added, and the result is read back to show that both agree.
 */
#include "frontpage/page_theme.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontpage/theme_properties.h"

namespace {

using fp::detail::PageTheme;

std::optional<PageTheme> Theme(std::string name, int settings, bool followsWeb) {
  return PageTheme{std::move(name), settings, followsWeb};
}

// Two absent themes are equal, and an absent one never equals a present one.
bool Same(const std::optional<PageTheme>& a, const std::optional<PageTheme>& b) {
  if (!a || !b) return !a && !b;
  return a->name == b->name && a->settings == b->settings && a->followsWeb == b->followsWeb;
}

TEST(PageTheme, ReadsNameSettingsAndWhetherThePageFollowsTheWeb) {
  const int all = fp::fpThemeVividColors | fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage | fp::fpThemeCSS;
  // The digits stand, from the left, for vivid colors, active graphics, background image and CSS,
  // so "0110" sets the middle two. Missing digits count as 0: "011" gives the same settings. A
  // name without digits is a theme with settings 0, while "none" is no theme at all.
  const std::vector<std::pair<std::string, std::optional<PageTheme>>> cases = {
      {R"(<meta name="Microsoft Theme" content="blends 1111, default">)", Theme("blends", all, true)},
      {R"(<META NAME="microsoft theme" CONTENT="sumi 0110">)",
       Theme("sumi", fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage, false)},
      {R"(<meta content='ice 011' name='Microsoft Theme'>)",
       Theme("ice", fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage, false)},
      {R"(<meta name=Microsoft Theme content="plain">)", std::nullopt},  // an unquoted name ends at its blank
      {R"(<meta name="Microsoft Theme" content="plain">)", Theme("plain", 0, false)},
      {R"(<meta name="Microsoft Theme" content="none, default">)", std::nullopt},
      {R"(<meta name="Microsoft Border" content="tl"><meta name="Microsoft Theme" content="b 0001">)",
       Theme("b", fp::fpThemeCSS, false)},
      {R"(<meta name="keywords" content="blends 1111">)", std::nullopt},
      {"<html><body>no theme</body></html>", std::nullopt},
      {R"(<meta name="Microsoft Theme" content="unclosed)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_TRUE(Same(fp::detail::ReadPageTheme(text), expected)) << text;
}

TEST(PageTheme, WritingReplacesTheTagOrAddsItAndKeepsEveryOtherByte) {
  const PageTheme theme{"blends", fp::fpThemeActiveGraphics | fp::fpThemeCSS, true};
  const std::string tag = R"(<meta name="Microsoft Theme" content="blends 0101, default">)";
  // A new tag goes just before the closing head tag, whatever its case, or to the very front when
  // there is no head. It brings its own CRLF even into a page with bare line feeds, and the lone
  // byte \xe9 must pass through unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<html>\n<head>\n<TITLE>x</TITLE>\n</HEAD>\n<body>\xe9</body>",
       "<html>\n<head>\n<TITLE>x</TITLE>\n" + tag + "\r\n</HEAD>\n<body>\xe9</body>"},
      {"<head><meta name=\"Microsoft Theme\" content=\"old 1111\"></head>", "<head>" + tag + "</head>"},
      {"<p>no head</p>", tag + "\r\n<p>no head</p>"},
  };
  for (const auto& [before, after] : cases) {
    const std::string written = fp::detail::WritePageTheme(before, theme);
    EXPECT_EQ(written, after);
    EXPECT_TRUE(Same(fp::detail::ReadPageTheme(written), theme));
  }
}

}  // namespace
