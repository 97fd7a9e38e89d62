/*
 * Checks that GetVersionExA takes only a record whose size field fits, and then fills it from what
 * uname reports about the running kernel.
 */
#include "win/os_version.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstring>
#include <string>

namespace {

TEST(OsVersion, RefusesARecordOfAnotherSize) {
  // 148 is the size that fits: five 4-byte numbers and 128 characters. 147 and 149 lie beside it,
  // and 156 is the size of Windows' extended record, refused here too.
  for (win::DWORD size : {0u, 147u, 149u, 156u}) {
    win::OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = size;
    info.dwMajorVersion = 77;
    EXPECT_EQ(win::GetVersionExA(&info), 0) << size;
    EXPECT_EQ(info.dwMajorVersion, 77u) << "a refused record is left alone";
  }
  EXPECT_EQ(win::GetVersionExA(nullptr), 0);
}

TEST(OsVersion, ReportsTheRunningKernelAsWindowsNt) {
  win::OSVERSIONINFOA info{};
  // Stale bytes give the padding check below its meaning: a field left unwritten would still hold
  // 'x'.
  std::memset(info.szCSDVersion, 'x', sizeof info.szCSDVersion);
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_NE(win::GetVersionExA(&info), 0);

  utsname system{};
  ASSERT_EQ(::uname(&system), 0);
  unsigned major = 0, minor = 0, build = 0;
  std::sscanf(system.release, "%u.%u.%u", &major, &minor, &build);
  EXPECT_EQ(info.dwPlatformId, win::VER_PLATFORM_WIN32_NT);
  EXPECT_EQ(info.dwMajorVersion, major);
  EXPECT_EQ(info.dwMinorVersion, minor);
  EXPECT_EQ(info.dwBuildNumber, build);

  // 127 characters leave room for the closing NUL.
  const std::string expected = (std::string(system.sysname) + " " + system.release).substr(0, 127);
  EXPECT_EQ(std::string(info.szCSDVersion), expected);
  // The rest of the field is NUL padding, as Windows leaves it.
  for (std::size_t i = expected.size(); i < sizeof info.szCSDVersion; ++i) EXPECT_EQ(info.szCSDVersion[i], '\0') << i;
}

}  // namespace
