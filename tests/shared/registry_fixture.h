#pragma once
// Registry values written straight through the stand-in, for the tests of the code that reads them.

#include <stdexcept>
#include <string>

#include "win/registry.h"

namespace shared_test {

inline constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

inline void SetRawValue(win::HKEY root, const std::string& path, const std::string& name, win::DWORD type,
                        const std::string& bytes) {
  win::HKEY key = 0;
  if (win::RegCreateKeyA(root, path.c_str(), &key) != win::ERROR_SUCCESS) throw std::runtime_error("create " + path);
  const win::LONG result =
      win::RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const win::BYTE*>(bytes.data()),
                          static_cast<win::DWORD>(bytes.size()));
  win::RegCloseKey(key);
  if (result != win::ERROR_SUCCESS) throw std::runtime_error("set " + name);
}

// A REG_SZ value as Windows programs store it: ANSI bytes and the terminating NUL.
inline void SetString(win::HKEY root, const std::string& path, const std::string& name, const std::string& ansi) {
  SetRawValue(root, path, name, win::REG_SZ, ansi + '\0');
}

inline void SetDword(win::HKEY root, const std::string& path, const std::string& name, win::DWORD value) {
  SetRawValue(root, path, name, win::REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

}  // namespace shared_test
