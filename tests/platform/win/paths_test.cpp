#include "win/paths.h"

#include <gtest/gtest.h>

#include "scoped_prefix.h"

namespace {
namespace fs = std::filesystem;

TEST(Paths, DrivesMapIntoThePrefix) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(win::NativePath("C:\\Temp\\x.gif"), prefix.DriveC() / "Temp" / "x.gif");
  EXPECT_EQ(win::NativePath("z:\\etc/hostname"), fs::path("/etc/hostname"));
  EXPECT_EQ(win::NativePath("D:\\data"), prefix.Folder() / "drive_d" / "data");
  EXPECT_EQ(win::NativePath("\\Windows"), prefix.DriveC() / "Windows");
  EXPECT_TRUE(win::NativePath("\\\\server\\share\\x").empty());
}

TEST(Paths, ComponentsResolveWithoutRegardToCase) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "Themes" / "abanner.gif", "x");
  EXPECT_EQ(win::NativePath("C:\\THEMES\\ABANNER.GIF"), prefix.DriveC() / "Themes" / "abanner.gif");
  // A missing tail keeps its spelling, under the resolved existing part.
  EXPECT_EQ(win::NativePath("c:\\themes\\New\\File.css"), prefix.DriveC() / "Themes" / "New" / "File.css");
}

TEST(Paths, ExactNameWinsOverACaseVariant) {
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "a.gif", "1");
  test_support::WriteNativeFile(prefix.DriveC() / "A.gif", "2");
  EXPECT_EQ(win::NativePath("C:\\A.gif"), prefix.DriveC() / "A.gif");
  EXPECT_EQ(win::NativePath("C:\\a.gif"), prefix.DriveC() / "a.gif");
}

TEST(Paths, ParentReferencesStayOnTheirDrive) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(win::NativePath("C:\\a\\..\\..\\..\\b"), prefix.DriveC() / "b");
}

TEST(Paths, NativePathsEnterAsWindowsPaths) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(win::WindowsPath("/tmp/x.gif"), "Z:\\tmp\\x.gif");
  EXPECT_EQ(win::WindowsPath(prefix.DriveC() / "Users" / "me"), "C:\\Users\\me");
  EXPECT_EQ(win::WindowsPath(prefix.DriveC()), "C:\\");
  EXPECT_EQ(win::WindowsPathFromOutside("/var/tmp"), "Z:\\var\\tmp");
  EXPECT_EQ(win::WindowsPathFromOutside("C:\\Temp"), "C:\\Temp");
}

TEST(Paths, PrefixDefaultsToTheUsersDataFolder) {
  const char* saved = std::getenv("TINCTORIA_PREFIX");
  const std::string keep = saved ? saved : "";
  ::unsetenv("TINCTORIA_PREFIX");
  ::setenv("XDG_DATA_HOME", "/home/u/.data", 1);
  EXPECT_EQ(win::PrefixFolder(), fs::path("/home/u/.data/tinctoria/prefix"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(win::PrefixFolder(), fs::path("/home/u/.local/share/tinctoria/prefix"));
  if (saved) ::setenv("TINCTORIA_PREFIX", keep.c_str(), 1);
}

}  // namespace
