/*
 * Sets a variable in the native environment and checks the text the Windows side gets. Absolute
 * native paths are turned into drive paths, which depends on the current prefix; other text passes
 * through unchanged, and an unset variable reads as empty.
 */
#include "win/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "scoped_prefix.h"

namespace {

struct EnvironmentCase {
  const char* value;  // null: unset
  const char* expected;
};

TEST(Environment, PathValuesEnterAsWindowsPaths) {
  test_support::ScopedPrefix prefix;  // native paths outside drive_c enter as Z:
  const EnvironmentCase cases[] = {
      {nullptr, ""},
      {"", ""},
      {"/tmp", "Z:\\tmp"},
      {"/tmp/with blank/", "Z:\\tmp\\with blank"},
      {"C:\\Temp", "C:\\Temp"},
      {"relative/part", "relative/part"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
  };
  // The variable belongs to the whole process, so each case sets or removes it before reading. A
  // trailing slash is dropped on the way in.
  for (const EnvironmentCase& c : cases) {
    if (c.value)
      ::setenv("TINCTORIA_TEST_VALUE", c.value, 1);
    else
      ::unsetenv("TINCTORIA_TEST_VALUE");
    EXPECT_EQ(win::GetEnvironmentVariable("TINCTORIA_TEST_VALUE"), c.expected) << (c.value ? c.value : "(unset)");
  }
}

TEST(Environment, ANativePathInsideDriveCEntersOnDriveC) {
  // The prefix must exist first, as its drive_c folder is what decides between C: and Z:.
  test_support::ScopedPrefix prefix;
  ::setenv("TINCTORIA_TEST_VALUE", (prefix.DriveC() / "Temp").c_str(), 1);
  EXPECT_EQ(win::GetEnvironmentVariable("TINCTORIA_TEST_VALUE"), "C:\\Temp");
}

}  // namespace
