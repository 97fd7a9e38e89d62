#pragma once
// tinctoria theme elements THEME-FOLDER [--log]: opens a theme folder as the theme editor opens
// FrontPage's copy of a theme, and prints its element rows in order, one a line: key, a tab,
// file name, a tab, image group. --log also writes the diagnostic log lines of the opening to
// standard error. Messages the editor would show go to standard error.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kThemeUsage = "tinctoria theme elements THEME-FOLDER [--log]";

int RunTheme(std::span<char* const> arguments);

}  // namespace tinctoria_cli
