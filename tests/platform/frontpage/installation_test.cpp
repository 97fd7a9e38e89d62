/*
 * Checks what registering a FrontPage writes to the registry and which folders reading it back
 * yields. Each test works in a prefix of its own, sets the shell folders it needs, registers and
 * then reads. The read joins values from several keys, and the generation decides which ones
 * count.
 */
#include "frontpage/installation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry_values.h"
#include "scoped_prefix.h"
#include "win/registry.h"

namespace {

std::string DefaultValue(const std::string& path) {
  char data[512] = {};
  win::LONG size = sizeof data;
  if (win::RegQueryValueA(win::HKEY_CLASSES_ROOT, path.c_str(), data, &size) != win::ERROR_SUCCESS) return "<none>";
  return data;
}

TEST(FrontPageInstallation, FoldersComeFromTheRegistryAsTheGenerationKeepsThem) {
  struct Case {
    fp::Generation generation;
    std::string office;
    std::string shared;
    std::string cache;
  };
  // FrontPage 2003 differs in two ways: its shared folder is Themes11, and its theme cache lies
  // under the user's Cache folder instead of the TMP folder.
  const std::vector<Case> cases = {
      {fp::Generation::FrontPage2000, "9.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes",
       "C:\\temp\\FrontPageTempDir\\mstheme\\"},
      {fp::Generation::FrontPage2002, "10.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes",
       "C:\\temp\\FrontPageTempDir\\mstheme\\"},
      {fp::Generation::FrontPage2003, "11.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11",
       "C:\\users\\me\\Cache\\FrontPageTempDir\\mstheme\\"},
  };
  for (const Case& c : cases) {
    // A new prefix for each pass keeps one generation's registration from showing up in the next.
    test_support::ScopedPrefix prefix;
    ::setenv("TMP", "C:\\temp\\", 1);
    // The value ends in a backslash, as TMP does, while the expected paths have single separators,
    // so the joining must not double them.
    test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                    "CommonFilesDir", "C:\\Program Files\\Common Files\\");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                    "C:\\users\\me\\AppData");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Cache",
                                    "C:\\users\\me\\Cache");
    fp::RegisterInstallation(c.generation, "C:\\Office\\FRONTPG.EXE", "Themes");
    const fp::Installation installation = fp::ReadInstallation(c.generation);
    EXPECT_EQ(installation.version, fp::VersionText(c.generation));
    EXPECT_EQ(installation.sharedThemesFolder, c.shared);
    EXPECT_EQ(installation.userThemesFolder, "C:\\users\\me\\AppData\\Microsoft\\Themes");
    EXPECT_EQ(installation.themeCacheFolder, c.cache);
    // The first character is enough: version "6.0.2.5516" gives "6" and so the name
    // FrontPage.Explorer.6.0. Its CLSID then leads to the program's path.
    const std::string major = installation.version.substr(0, 1);
    const std::string classId = DefaultValue("FrontPage.Explorer." + major + ".0\\CLSID");
    EXPECT_EQ(DefaultValue("CLSID\\" + classId + "\\LocalServer32"), "C:\\Office\\FRONTPG.EXE");
    ::unsetenv("TMP");
  }
}

TEST(FrontPageInstallation, RegisteringAgainKeepsWhatIsRegistered) {
  test_support::ScopedPrefix prefix;
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData", "C:\\AppData");
  fp::RegisterInstallation(fp::Generation::FrontPage2003, "C:\\Office\\FRONTPG.EXE", "Themes");
  // Stands for a user's own setting, made between the two registrations. It must survive the
  // second one, so the themes folder ends in "My Themes" although "Themes" is passed again.
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0\\Common\\General",
                                  "Themes", "My Themes");
  fp::RegisterInstallation(fp::Generation::FrontPage2003, "C:\\Elsewhere\\FRONTPG.EXE", "Themes");
  EXPECT_EQ(fp::ReadInstallation(fp::Generation::FrontPage2003).userThemesFolder, "C:\\AppData\\Microsoft\\My Themes");
  // The program path also stays that of the first registration, not the one under C:\Elsewhere.
  EXPECT_EQ(DefaultValue("CLSID\\" + DefaultValue("FrontPage.Explorer.6.0\\CLSID") + "\\LocalServer32"),
            "C:\\Office\\FRONTPG.EXE");
}

TEST(FrontPageInstallation, UnregisteredFoldersStayEmpty) {
  // Nothing is registered in this prefix, and reading it gives empty folders instead of an error.
  test_support::ScopedPrefix prefix;
  const fp::Installation installation = fp::ReadInstallation(fp::Generation::FrontPage2003);
  EXPECT_EQ(installation.sharedThemesFolder, "");
  EXPECT_EQ(installation.userThemesFolder, "");
  EXPECT_EQ(installation.themeCacheFolder, "");
}

}  // namespace
