/*
 * Checks the translation between Windows and native paths in both directions, and the test whether
 * a relative name stays in its folder. A ScopedPrefix is in force where drives are mapped: C: lies
 * inside it, Z: is the native root, and D: gets a drive folder of its own. The default prefix is
 * worked out from environment variables, so that test changes them for the whole process.
 */
#include "win/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scoped_prefix.h"

namespace {
namespace fs = std::filesystem;

TEST(Paths, DrivesMapIntoThePrefix) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(win::NativePath("C:\\Temp\\x.gif"), prefix.DriveC() / "Temp" / "x.gif");
  EXPECT_EQ(win::NativePath("z:\\etc/hostname"), fs::path("/etc/hostname"));
  EXPECT_EQ(win::NativePath("D:\\data"), prefix.Folder() / "drive_d" / "data");
  // A rooted path without a drive belongs to C:, while a network share has no native place and
  // gives an empty path.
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
  // Both spellings exist side by side, so a search that ignored case from the start could return
  // either file.
  EXPECT_EQ(win::NativePath("C:\\A.gif"), prefix.DriveC() / "A.gif");
  EXPECT_EQ(win::NativePath("C:\\a.gif"), prefix.DriveC() / "a.gif");
}

TEST(Paths, ParentReferencesStayOnTheirDrive) {
  test_support::ScopedPrefix prefix;
  // The first ".." undoes a; the other two find nothing left to remove and stop at the root of C:.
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
  // getenv's pointer may not survive the changes to the environment below, so the text is copied
  // before them.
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

TEST(Paths, NamesThatStayInsideTheirFolder) {
  // Near misses: a device name counts only as the whole part before the extension, the port
  // numbers run from 1 to 9, and "..a" or "a..b" is an ordinary name.
  for (const char* name : {"a.gif", "images/sub.gif", "images\\SUB.gif", "./a.gif", "a//b.gif", ".hidden.gif", "a.b.c",
                           "con-banner.gif", "console.gif", "com0.gif", "lpt10.gif", "images/", "..a", "a..b"})
    EXPECT_TRUE(win::StaysInsideFolder(name)) << name;
}

TEST(Paths, NamesThatLeaveTheirFolderOrNameADevice) {
  // The explicit length 10 keeps the NUL case whole: 5 characters, the NUL and 4 more. Blanks and
  // dots at the end of a component are refused because Windows drops them, so a different name
  // would be opened than the one checked.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"rooted with a backslash", "\\Windows\\win.ini"},
      {"rooted with a slash", "/etc/passwd"},
      {"drive", "C:\\Windows\\win.ini"},
      {"drive relative", "c:win.ini"},
      {"UNC", "\\\\server\\share\\x.gif"},
      {"UNC with slashes", "//server/share/x.gif"},
      {"parent", ".."},
      {"parent first", "../x.gif"},
      {"parent in the middle", "images\\..\\..\\x.gif"},
      {"parent last", "images/.."},
      {"NUL", std::string("a.gif\0.css", 10)},
      {"stream", "a.gif:secret"},
      {"stream of a folder", "images:$I30:$INDEX_ALLOCATION\\x.gif"},
      {"trailing dot", "a.gif."},
      {"trailing blank", "a.gif "},
      {"dots only", ".../x.gif"},
      {"parent with a blank", ".. /x.gif"},
      {"parent with a dot and a blank", "images/.. ./x.gif"},
      {"device", "CON"},
      {"device in lower case", "nul"},
      {"device with an extension", "aux.gif"},
      {"device with blanks before the extension", "prn  .css"},
      {"numbered device", "images/COM1.gif"},
      {"printer port", "Lpt9"},
  };
  for (const auto& [what, name] : cases) EXPECT_FALSE(win::StaysInsideFolder(name)) << what;
}

}  // namespace
