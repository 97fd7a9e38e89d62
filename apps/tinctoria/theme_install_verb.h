#pragma once
// tinctoria theme install FOLDER [--shared] [--apply-to-web] [--web FOLDER]: installs a theme
// folder (its stylesheets and images; its .inf and .elm, or, without them, ones made here with the
// folder's name as title) into FrontPage's user themes folder of the prefix, or the shared one.
// --apply-to-web then applies it to the web (default: the sample web) as FrontPage does, so that
// the web's pages use it, FrontPage's theme cache holds it and the theme editor lists it.
// A folder that is not a theme, or a name already installed, is refused (exit 1); nothing is half
// installed: the theme is put together beside its place and moved in whole, and taken out again
// when applying it fails.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kThemeInstallUsage =
    "tinctoria theme install FOLDER [--shared] [--apply-to-web] [--web FOLDER]";

int RunThemeInstall(std::span<char* const> arguments);

}  // namespace tinctoria_cli
