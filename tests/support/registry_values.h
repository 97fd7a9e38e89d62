#pragma once
// Registry values written straight through the stand-in, for the tests of the code that reads
// them. Each throws std::runtime_error when the stand-in refuses, naming the key or value.

#include <string>

#include "win/registry.h"

namespace test_support {

inline constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

void SetRegistryValue(win::HKEY root, const std::string& path, const std::string& name, win::DWORD type,
                      const std::string& bytes);
// A REG_SZ value as Windows programs store it: ANSI bytes and the terminating NUL.
void SetRegistryString(win::HKEY root, const std::string& path, const std::string& name, const std::string& ansi);
void SetRegistryDword(win::HKEY root, const std::string& path, const std::string& name, win::DWORD value);

}  // namespace test_support
