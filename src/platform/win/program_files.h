#pragma once
// The files a program needs besides itself (libraries it loads, data it reads): the build tree
// keeps them beside the programs, an installation in their own folders relative to the programs'.

#include <filesystem>
#include <string_view>

namespace win {

// `name` beside the running program, else in `installed_folder` (relative to the program's folder,
// "../share/x"). Empty when neither holds it.
std::filesystem::path FindProgramFile(std::string_view name, std::string_view installed_folder);

}  // namespace win
