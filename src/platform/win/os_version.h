#pragma once
// GetVersionExA over the running kernel: the NT platform (as Wine reports it), the kernel
// release's numbers as major, minor and build, and "<sysname> <release>" as the service-pack text.

#include <cstdint>

namespace win {

using DWORD = std::uint32_t;
using BOOL = int;

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOA) == 148, "callers set the size field to 148, as on Windows");

// Fails (returns 0) when `info` is null or its size field is not sizeof(OSVERSIONINFOA).
BOOL GetVersionExA(OSVERSIONINFOA* info);

}  // namespace win
