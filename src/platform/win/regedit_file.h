#pragma once
// The REGEDIT4 text that regedit exports and imports, as the registry's files in the prefix.

#include <cstddef>
#include <string>
#include <string_view>

#include "win/registry_tree.h"

namespace win {

struct RegeditError {
  std::size_t line = 0;
  std::string what;
};

// Reads text whose keys all lie below `rootName` ("HKEY_LOCAL_MACHINE") into `root`, which
// should be empty: REGEDIT4's ANSI text, or regedit's UTF-16 export (REGEDIT4 or version 5),
// whose characters must all have a Windows-1252 byte, since the registry here holds ANSI. On
// failure `error` tells the line and the fault (or what form the file has), and `root` holds a part.
bool ReadRegeditText(std::string_view text, std::string_view rootName, RegistryNode& root, RegeditError& error);

// The text regedit would export for the tree: CR LF line ends, keys depth first in
// enumeration order, values in the order they were set. Strings that are not a plain
// NUL-terminated line of text are written as hex(1) so that their bytes survive.
std::string WriteRegeditText(const RegistryNode& root, std::string_view rootName);

}  // namespace win
