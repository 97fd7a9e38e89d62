/*
 * Writes registry values for tests. The string and DWORD helpers turn their value into raw bytes
 * and hand them to SetRegistryValue, which creates or opens the key and stores them.
 */
#include "registry_values.h"

#include <stdexcept>

namespace test_support {

void SetRegistryValue(win::HKEY root, const std::string& path, const std::string& name, win::DWORD type,
                      const std::string& bytes) {
  win::HKEY key = 0;
  if (win::RegCreateKeyA(root, path.c_str(), &key) != win::ERROR_SUCCESS) throw std::runtime_error("create " + path);
  const win::LONG result =
      win::RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const win::BYTE*>(bytes.data()),
                          static_cast<win::DWORD>(bytes.size()));
  // Closed before the result is checked, so a refused value does not leave the key open when this
  // throws.
  win::RegCloseKey(key);
  if (result != win::ERROR_SUCCESS) throw std::runtime_error("set " + path + "\\" + name);
}

void SetRegistryString(win::HKEY root, const std::string& path, const std::string& name, const std::string& ansi) {
  // The NUL counts in the stored size: "ab" is written as three bytes.
  SetRegistryValue(root, path, name, win::REG_SZ, ansi + '\0');
}

void SetRegistryDword(win::HKEY root, const std::string& path, const std::string& name, win::DWORD value) {
  SetRegistryValue(root, path, name, win::REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value));
}

}  // namespace test_support
