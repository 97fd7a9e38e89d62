#pragma once
// The image and theme verbs, run from the module beside this executable (tinctoria_verbs): the
// program itself holds colorize alone, so that it starts without the libraries of the windows,
// the FrontPage stand-in and the session players.

#include <span>

namespace tinctoria_cli {

// As RunImage and RunTheme; a module that cannot be loaded is told on standard error (status 1).
int RunImageFromModule(std::span<char* const> arguments);
int RunThemeFromModule(std::span<char* const> arguments);

}  // namespace tinctoria_cli
