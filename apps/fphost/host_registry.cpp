/*
 * Builds the sample web's path from the user's documents folder in the registry, with a fixed
 * folder when the value is missing, empty or not text. A Personal value of "D:\Docs" gives
 * "D:\Docs\My Webs\Sample"; whether that folder exists is not checked.
 */
#include "host_registry.h"

#include "win/registry.h"

namespace fphost {

std::string SampleWebFolder() {
  std::string personal = "C:\\Documents and Settings\\user\\My Documents";
  win::HKEY key = 0;
  if (win::RegOpenKeyA(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                       &key) == win::ERROR_SUCCESS) {
    char value[1024] = {};
    win::DWORD size = sizeof value;
    win::DWORD type = 0;
    if (win::RegQueryValueExA(key, "Personal", nullptr, &type, reinterpret_cast<win::BYTE*>(value), &size) ==
            win::ERROR_SUCCESS &&
        type == win::REG_SZ && value[0] != '\0')
      personal.assign(value);
    win::RegCloseKey(key);
  }
  return personal + "\\My Webs\\Sample";
}

}  // namespace fphost
