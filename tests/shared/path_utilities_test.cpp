/*
 * Checks the helpers that choose a temporary folder, read registry strings, judge file names, fill
 * placeholders and open links. Tables of cases drive all but the last test, which puts a script of
 * its own in place of the system's opener. Tests that need the registry or files hold a
 * ScopedPrefix for their whole length. The first and last also change environment variables, which
 * belong to the whole process.
 */
#include "shared/path_utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "registry_values.h"
#include "scoped_prefix.h"
#include "win/module.h"
#include "win/paths.h"
#include "win/shell.h"

namespace {
namespace fs = std::filesystem;
using namespace modSharedCode;

// What each source offers, in the order they are tried. Null and empty are kept apart because both
// must lead on to the next source.
struct TempCase {
  const char* tmp;  // null: unset
  const char* temp;
  const char* desktop;  // null: no such value
  std::string expected;
};

TEST(TempFolder, EnvironmentThenDesktopThenTheLibrarysFolder) {
  test_support::ScopedPrefix prefix;
  // The address of the function stands for the module containing it, so the expected folder is
  // right wherever the code is linked.
  const std::string ownFolder = win::GetModuleFolder(reinterpret_cast<const void*>(&GetTempFolder));
  // The first source that is not empty wins, and the result gets a closing backslash if it lacks
  // one. Unix paths are seen through drive Z, so /var/tmp becomes Z:\var\tmp\.
  const TempCase cases[] = {
      {"C:\\Temp", "C:\\Other", "C:\\Desk", "C:\\Temp\\"},
      {"C:\\Temp\\", nullptr, nullptr, "C:\\Temp\\"},
      {"/var/tmp", nullptr, nullptr, "Z:\\var\\tmp\\"},
      {"", "C:\\Windows\\Temp", nullptr, "C:\\Windows\\Temp\\"},
      {nullptr, "/tmp/", nullptr, "Z:\\tmp\\"},
      {"", "", "C:\\users\\me\\Desktop", "C:\\users\\me\\Desktop\\"},
      {nullptr, nullptr, "C:\\Desk\\", "C:\\Desk\\"},
      {nullptr, nullptr, nullptr, ownFolder},
      {nullptr, nullptr, "", ownFolder},
  };
  for (const TempCase& c : cases) {
    c.tmp ? ::setenv("TMP", c.tmp, 1) : ::unsetenv("TMP");
    c.temp ? ::setenv("TEMP", c.temp, 1) : ::unsetenv("TEMP");
    // Removes the Desktop value of the previous case. The result is ignored because the key may
    // not exist.
    win::RegDeleteKeyA(win::HKEY_CURRENT_USER, test_support::kShellFolders);
    if (c.desktop)
      test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Desktop", c.desktop);
    EXPECT_EQ(GetTempFolder(), c.expected) << (c.tmp ? c.tmp : "-") << " " << (c.temp ? c.temp : "-");
  }
  EXPECT_EQ(ownFolder.back(), '\\');
}

TEST(ReadRegString, ReadsPlainStringsAndOtherwiseLeavesTheValue) {
  test_support::ScopedPrefix prefix;
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Office\\11.0\\Common\\InstallRoot",
                                  "Path", "C:\\Program Files\\Microsoft Office\\OFFICE11\\");
  test_support::SetRegistryDword(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Office\\11.0\\Common\\InstallRoot",
                                 "Count", 3);
  // A marker that shows whether a failed read has touched the caller's variable.
  std::string value = "kept";
  // Key and value name are given in another case than they were stored in, since registry lookups
  // ignore case.
  EXPECT_TRUE(
      ReadRegString(win::HKEY_LOCAL_MACHINE, "software\\microsoft\\office\\11.0\\common\\installroot", "PATH", value));
  EXPECT_EQ(value, "C:\\Program Files\\Microsoft Office\\OFFICE11\\");

  // In turn the key is absent, the value is absent, and the value is a number and not a string.
  const std::pair<const char*, const char*> failing[] = {
      {"Software\\Microsoft\\Office\\10.0\\Common\\InstallRoot", "Path"},
      {"Software\\Microsoft\\Office\\11.0\\Common\\InstallRoot", "Missing"},
      {"Software\\Microsoft\\Office\\11.0\\Common\\InstallRoot", "Count"},
  };
  for (const auto& [path, name] : failing) {
    value = "kept";
    EXPECT_FALSE(ReadRegString(win::HKEY_LOCAL_MACHINE, path, name, value)) << path << " " << name;
    EXPECT_EQ(value, "kept");
  }
}

TEST(ImageNames, TypeAndJpegByTheLastExtension) {
  // Only what follows the last point counts, in any case and without trimming, so "x.gif " is no
  // GIF. In C:\my.jpg\readme the last point is in the folder, which leaves "jpg\readme" and no
  // match.
  const struct {
    const char* name;
    int type;
    bool jpeg;
  } cases[] = {
      {"photo.JPEG", kImageJpeg, true},
      {"x.Jpg", kImageJpeg, true},
      {"x.jpe", kImageOther, false},
      {"archive.tar.gif", kImageGif, false},
      {"C:\\Web\\images\\Logo.BMP", kImageBmp, false},
      {"button.png", kImagePng, false},
      {"no point", kImageOther, false},
      {"ends in a point.", kImageOther, false},
      {"C:\\my.jpg\\readme", kImageOther, false},
      {"", kImageOther, false},
      {".gif", kImageGif, false},
      {"x.gif ", kImageOther, false},
      {"x.GIF\xc3\xa9", kImageOther, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetImageType(c.name), c.type) << c.name;
    EXPECT_EQ(IsJpegFile(c.name), c.jpeg) << c.name;
  }
}

TEST(FileNames, ValidityOfNamesTypedByTheUser) {
  // Outer spaces are ignored before judging, so "  .hidden" fails for its leading point and "  "
  // for being empty. Control characters are refused, but a length of 300 is not. The name with a
  // NUL is built with an explicit length, as a plain literal would end at "a".
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"my theme", true},
      {"  my theme  ", true},
      {"caf\xc3\xa9 \xe2\x82\xac", true},
      {"a.b", true},
      {"", false},
      {"  ", false},
      {".hidden", false},
      {"  .hidden", false},
      {"a#b", false},
      {"a\\b", false},
      {"a/b", false},
      {"a:b", false},
      {"a*b", false},
      {"a?b", false},
      {"a<b", false},
      {"a>b", false},
      {"a|b", false},
      {"a\"b", false},
      {std::string("a\0b", 3), false},
      {"tab\there", false},
      {"line\nbreak", false},
      {std::string(300, 'n'), true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
}

TEST(Placeholders, EachValueFillsItsNumber) {
  // A number without a value stays in the text, while an empty value removes its placeholder.
  // Inserted text is not scanned again: "%1" put in for %1 remains "%1".
  const struct {
    const char* text;
    std::vector<std::string> values;
    std::string expected;
  } cases[] = {
      {"Save %1? %1 was changed; %2 stays.", {"Sunny"}, "Save Sunny? Sunny was changed; %2 stays."},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1%1", {"%1"}, "%1%1"},
      {"100%1 sure", {""}, "100 sure"},
      {"no placeholders", {"x"}, "no placeholders"},
      {"%1", {}, "%1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandPlaceholders(c.text, c.values), c.expected) << c.text;
}

TEST(ShellOpen, HandsALinkToTheOpenerUntouched) {
  test_support::ScopedPrefix prefix;
  const fs::path record = prefix.Folder() / "record";
  test_support::WriteNativeFile(prefix.Folder() / "bin" / "xdg-open",
                                "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + record.string() + ".part\"\nmv \"" +
                                    record.string() + ".part\" \"" + record.string() + "\"\n");
  fs::permissions(prefix.Folder() / "bin" / "xdg-open", fs::perms::owner_all);
  // Copied into a string because a later setenv may invalidate the pointer from getenv.
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", ((prefix.Folder() / "bin").string() + ":/usr/bin:/bin").c_str(), 1);

  // The ampersand, the $( ) and the space would each be changed or split by a shell.
  const std::string link = "http://www.example.com/tinctoria?a=1&b=$(id) x";
  // As with ShellExecute, values above 32 mean success.
  EXPECT_GT(ShellOpen(link, ""), 32);
  // The opener may still be running when ShellOpen returns, so wait for its record, at most 2000 *
  // 10 ms, which is 20 seconds.
  for (int i = 0; i < 2000 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A single NUL at the end proves that the link arrived as one argument.
  EXPECT_EQ(test_support::ReadNativeFile(record), link + '\0');

  EXPECT_EQ(ShellOpen("C:\\missing.hlp", ""), win::SE_ERR_FNF);
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
