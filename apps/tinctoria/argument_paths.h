#pragma once
// Paths given on the command line, as the system takes them: Windows paths ("C:\...") stay,
// native ones become absolute and enter the prefix's drives.

#include <string>

namespace tinctoria_cli {

std::string WindowsPathOfArgument(const std::string& argument);

}  // namespace tinctoria_cli
