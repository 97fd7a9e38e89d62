#include "argument_paths.h"

#include <cctype>
#include <filesystem>

#include "win/paths.h"

namespace tinctoria_cli {

std::string WindowsPathOfArgument(const std::string& argument) {
  const bool isWindowsPath = argument.size() >= 3 && std::isalpha(static_cast<unsigned char>(argument[0])) &&
                             argument[1] == ':' && (argument[2] == '\\' || argument[2] == '/');
  if (isWindowsPath) return argument;
  return win::WindowsPath(std::filesystem::absolute(argument).lexically_normal());
}

}  // namespace tinctoria_cli
