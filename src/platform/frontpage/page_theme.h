#pragma once
// The theme a page uses, as FrontPage records it in the page itself:
//   <meta name="Microsoft Theme" content="blends 1011, default">
// The digits are the settings (vivid colours, active graphics, background image, CSS), and
// ", default" marks a page that follows the web's theme.

#include <optional>
#include <string>
#include <string_view>

namespace fp::detail {

struct PageTheme {
  std::string name;
  int settings = 0;  // fpThemeVividColors | fpThemeActiveGraphics | ...
  bool followsWeb = false;
};

// The page's theme; nothing when it names none.
std::optional<PageTheme> ReadPageTheme(std::string_view pageText);

// The page text with its theme tag replaced, or added before "</head>" (at the very start of
// a page without one); every other byte stays.
std::string WritePageTheme(std::string_view pageText, const PageTheme& theme);

}  // namespace fp::detail
