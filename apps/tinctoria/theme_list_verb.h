#pragma once
// tinctoria theme list [--web FOLDER]: the themes installed in FrontPage's themes folders as the
// save-as dialog finds them (the shared folder first, each in listing order), one a line:
// name, title, shared|user, read-only yes|no, and the web's use of it: web (the web's theme),
// page (a page of the web has it as its own) or - (none); tab-separated. The web is the sample
// web unless --web names another; without a web there the last column is "-" throughout.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kThemeListUsage = "tinctoria theme list [--web FOLDER]";

int RunThemeList(std::span<char* const> arguments);

}  // namespace tinctoria_cli
