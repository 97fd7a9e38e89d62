/*
 * Fills the caller's version record from uname, cutting the kernel release into numbers and
 * repeating it as text. Nothing is written until the size field and the uname call have passed.
 */
#include "os_version.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace win {
namespace {

// Reads the decimal number at `pos` and moves past it and one following '.'; 0 when none.
DWORD TakeNumber(const char* text, std::size_t& pos) {
  DWORD value = 0;
  while (text[pos] >= '0' && text[pos] <= '9') value = value * 10 + static_cast<DWORD>(text[pos++] - '0');
  if (text[pos] == '.') ++pos;
  return value;
}

}  // namespace

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) return 0;
  utsname system{};
  if (::uname(&system) != 0) return 0;

  // "6.1.0-18-amd64" gives 6, 1 and 0.
  std::size_t pos = 0;
  // pos carries on from call to call, so the order matters; a release of "6.1-rc2" gives 6, 1 and
  // 0.
  info->dwMajorVersion = TakeNumber(system.release, pos);
  info->dwMinorVersion = TakeNumber(system.release, pos);
  info->dwBuildNumber = TakeNumber(system.release, pos);
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;

  const std::string description = std::string(system.sysname) + " " + system.release;
  std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
  // At most 127 bytes are copied, so the zero fill above leaves a closing NUL.
  std::memcpy(info->szCSDVersion, description.data(), std::min(description.size(), sizeof info->szCSDVersion - 1));
  return 1;
}

}  // namespace win
