#pragma once
// How FrontPage's page editor shows a page with a theme: the theme's stylesheets from the web's
// "_themes" folder are linked into the page, and the pictures a theme names in its own
// properties (bullets, the horizontal line), which a browser does not know, become rules that
// show them. Nothing of the page's own text is changed but the links added to its head.

#include <string>
#include <string_view>
#include <vector>

namespace fphost {

struct ThemeLook {
  std::vector<std::string> styleSheets;  // addresses, in the order they apply
  std::string bulletImage;               // address of "list-image-1", or ""
  std::string lineImage;                 // address of "separator-image", or ""
  bool backgroundImage = true;
};

// The look of a theme in a folder (a Windows path, addressed as `folderUrl` + "/" + file) with
// the settings of ThemeProperties (fpThemeActiveGraphics, fpThemeVividColors, ...).
ThemeLook ReadThemeLook(const std::string& folder, const std::string& folderUrl, int settings);

// The page text as the page window shows it with the theme.
std::string ThemedPageHtml(std::string_view pageText, const ThemeLook& look);

// The address of `property: url(...)` in a stylesheet's text, or "" when it names none.
std::string ThemeImageOf(std::string_view styleSheet, std::string_view property);

}  // namespace fphost
