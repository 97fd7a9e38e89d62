/*
 * Checks how modFPOLE finds FrontPage's install folder, themes folders and theme cache, and how it
 * builds the Explorer ProgID, the language line and combined paths. The folder tests start from a
 * fresh prefix, write just the registry values, folders or TMP that a case needs, and compare the
 * path that comes back. A missing link in the registry chain is expected to give an empty string,
 * not an error. The ProgID and the application pointer are globals of modFPOLE, so tests that use
 * them set them first.
 */
#include "theme_store/modFPOLE.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "com/object.h"
#include "registry_values.h"
#include "scoped_prefix.h"
#include "win/registry.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;

const char* const kClassId = "{53B1D7C0-93B6-11D1-A7C4-00C04FB6C02F}";

// FrontPage.Explorer.<major>.0 registered as a local server.
void RegisterExplorer(const std::string& majorDotZero, const std::string& program) {
  // The lookup takes two steps, from the ProgID to the class id and from there to the program, so
  // both values are needed.
  test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "FrontPage.Explorer." + majorDotZero + "\\CLSID", "",
                                  kClassId);
  test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId + "\\LocalServer32", "",
                                  program);
}

// The folders every FrontPage installation has, for the given Office registry version.
void RegisterFolders(const std::string& officeVersion) {
  // CommonFilesDir is the root of the shared themes folder. The user's folder is put together from
  // AppData and the folder name stored under the Office version.
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                  "CommonFilesDir", "C:\\Program Files\\Common Files");
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                  "C:\\users\\me\\Application Data");
  test_support::SetRegistryString(win::HKEY_CURRENT_USER,
                                  "Software\\Microsoft\\Office\\" + officeVersion + "\\Common\\General", "Themes",
                                  "Themes");
}

// Sets an environment variable for one scope and puts the earlier state back at its end.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : m_name(name) {
    // The old value is copied before setenv, which may make the pointer from getenv invalid.
    if (const char* previous = std::getenv(name)) m_previous = previous;
    // An empty m_previous cannot tell an unset variable from an empty one; this flag decides
    // between setting it again and removing it.
    m_had = std::getenv(name) != nullptr;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (m_had)
      ::setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
      ::unsetenv(m_name.c_str());
  }

 private:
  std::string m_name;
  std::string m_previous;
  bool m_had = false;
};

TEST(FrontPageProbe, VersionSelectsClassOfficeVersionAndSharedFolder) {
  struct Case {
    std::string version;
    std::string registered;  // the FrontPage.Explorer class the version must probe
    std::string officeVersion;
    std::string sharedThemes;
  };
  // Only the major part of the version counts for the class, so 6, "6." and 6.0.2.5516 all look
  // for 6.0. It also selects the Office key: 4 goes with 9.0, 5 with 10.0 and 6 with 11.0.
  const std::vector<Case> cases = {
      {"4.0", "4.0", "9.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes"},
      {"4.0.2.2717", "4.0", "9.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes"},
      {"5.0", "5.0", "10.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes"},
      {"6.0.2.5516", "6.0", "11.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11"},
      {"6", "6.0", "11.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11"},
      {"6.", "6.0", "11.0", "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11"},
      {"7.1", "7.0", "7", ""},  // unknown generation: no shared folder; its major part names the Office key
  };
  for (const Case& c : cases) {
    test_support::ScopedPrefix prefix;
    // Only the expected class is registered in each fresh prefix, so a probe for another one would
    // find nothing and fail the case.
    RegisterExplorer(c.registered, "C:\\Program Files\\Microsoft Office\\OFFICE11\\FRONTPG.EXE");
    RegisterFolders(c.officeVersion);

    // The install folder keeps its closing backslash, while the themes folders below come without
    // one.
    EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder(c.version), "C:\\Program Files\\Microsoft Office\\OFFICE11\\")
        << c.version;
    EXPECT_EQ(modFPOLE::GetThemesFolder(c.version, true), c.sharedThemes) << c.version;
    EXPECT_EQ(modFPOLE::GetThemesFolder(c.version, false), "C:\\users\\me\\Application Data\\Microsoft\\Themes")
        << c.version;
  }
}

TEST(FrontPageProbe, OtherGenerationsRegistrationsDoNotCount) {
  test_support::ScopedPrefix prefix;
  RegisterExplorer("5.0", "C:\\FP\\FRONTPG.EXE");
  RegisterFolders("11.0");
  EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("5.0"), "C:\\FP\\");
  EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0"), "");
  // The folder values for Office 11.0 are there, but without a registered 6.0 class they are not
  // used.
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", true), "");
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "");
  // 5.0 reads the Office 10.0 key, which this installation lacks.
  EXPECT_EQ(modFPOLE::GetThemesFolder("5.0", false), "");
}

// The registration of the Explorer class is the gate: folders on disk and complete folder values
// do not help without it.
TEST(FrontPageProbe, UnregisteredExplorerMeansNoThemesFoldersEvenWhenTheyExist) {
  test_support::ScopedPrefix prefix;
  RegisterFolders("11.0");
  fs::create_directories(prefix.DriveC() / "Program Files" / "Common Files" / "Microsoft Shared" / "Themes11");
  fs::create_directories(prefix.DriveC() / "users" / "me" / "Application Data" / "Microsoft" / "Themes");
  EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0"), "");
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", true), "");
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "");
}

TEST(FrontPageProbe, InstallFolderFromTheLocalServerValue) {
  // The value is cut after its last backslash and is not parsed as a command line. The quoted case
  // therefore keeps its opening quote, the switch after the program goes with the rest, and a
  // value without a backslash comes back whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FRONTPG.EXE", "FRONTPG.EXE"},
      {"C:\\FP\\FRONTPG.EXE", "C:\\FP\\"},
      {"C:\\FP\\", "C:\\FP\\"},
      {"\"C:\\Program Files\\FP\\FRONTPG.EXE\" /automation", "\"C:\\Program Files\\FP\\"},
  };
  for (const auto& [program, folder] : cases) {
    test_support::ScopedPrefix prefix;
    RegisterExplorer("6.0", program);
    EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0.2.5516"), folder) << program;
  }
}

TEST(FrontPageProbe, EmptyOrMissingRegistrationGivesNoInstallFolder) {
  {
    test_support::ScopedPrefix prefix;
    // The chain is broken at each link in turn: first an empty class id, then a class without a
    // server, and last a server value that is empty.
    test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "FrontPage.Explorer.6.0\\CLSID", "", "");
    EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0"), "");
  }
  {
    test_support::ScopedPrefix prefix;
    test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "FrontPage.Explorer.6.0\\CLSID", "", kClassId);
    EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0"), "");
    test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClassId + "\\LocalServer32", "",
                                    "");
    EXPECT_EQ(modFPOLE::GetFrontPageInstallFolder("6.0"), "");
  }
}

TEST(FrontPageProbe, MissingFolderValuesGiveEmptyThemesFolders) {
  {
    test_support::ScopedPrefix prefix;
    RegisterExplorer("6.0", "C:\\FP\\FRONTPG.EXE");
    // The class is registered here, so it is the missing CommonFilesDir and AppData values that
    // make the results empty.
    EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", true), "");
    EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "");
  }
  {
    // AppData is known, but the user has no themes folder name yet.
    test_support::ScopedPrefix prefix;
    RegisterExplorer("6.0", "C:\\FP\\FRONTPG.EXE");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                    "C:\\users\\me\\Application Data");
    EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0\\Common\\General",
                                    "Themes", "");
    // An empty folder name counts as a missing one, so the result is not the bare Microsoft folder
    // below AppData.
    EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "");
  }
}

TEST(FrontPageProbe, ThemesFoldersAreCombinedPaths) {
  test_support::ScopedPrefix prefix;
  RegisterExplorer("6.0", "C:\\FP\\FRONTPG.EXE");
  // Forward slashes and a closing separator test the joining: D:/Common/ has to come back as
  // D:\Common with no doubled backslash.
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                  "CommonFilesDir", "D:/Common/");
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                  "C:\\users\\me\\AppData\\Roaming\\");
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0\\Common\\General",
                                  "Themes", "My Themes");
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", true), "D:\\Common\\Microsoft Shared\\Themes11");
  EXPECT_EQ(modFPOLE::GetThemesFolder("6.0", false), "C:\\users\\me\\AppData\\Roaming\\Microsoft\\My Themes");
}

TEST(FrontPageProbe, ThemeCacheBelowTheTemporaryFolder) {
  struct Case {
    std::string what;
    std::vector<fs::path> folders;  // created below C:\Temp
    std::string expected;
  };
  // The cache counts only when both folder levels exist; otherwise the temporary folder itself is
  // the answer. The last case finds the folder whatever its case on disk, but the path comes back
  // in the usual spelling.
  const std::vector<Case> cases = {
      {"no cache folder", {}, "C:\\Temp\\"},
      {"FrontPageTempDir only", {"FrontPageTempDir"}, "C:\\Temp\\"},
      {"cache folder", {fs::path("FrontPageTempDir") / "mstheme"}, "C:\\Temp\\FrontPageTempDir\\mstheme\\"},
      {"cache folder in other case",
       {fs::path("FRONTPAGETEMPDIR") / "MSTHEME"},
       "C:\\Temp\\FrontPageTempDir\\mstheme\\"},
  };
  // Version 6 is expected below TMP as well here, where the test writes no Cache value.
  for (const std::string version : {"4.0", "5.0", "6"}) {
    for (const Case& c : cases) {
      test_support::ScopedPrefix prefix;
      ScopedEnvironment tmp("TMP", "C:\\Temp");
      for (const fs::path& folder : c.folders) fs::create_directories(prefix.DriveC() / "Temp" / folder);
      EXPECT_EQ(modFPOLE::GetFrontPageThemeCache(version), c.expected) << version << ", " << c.what;
    }
  }
}

TEST(FrontPageProbe, ThemeCacheIsAFolderNotAFileNamedLikeIt) {
  test_support::ScopedPrefix prefix;
  // This TMP already ends in a backslash, and the result must not get a second one.
  ScopedEnvironment tmp("TMP", "C:\\Temp\\");
  test_support::WriteNativeFile(prefix.DriveC() / "Temp" / "FrontPageTempDir" / "mstheme", "not a folder");
  EXPECT_EQ(modFPOLE::GetFrontPageThemeCache("5.0"), "C:\\Temp\\");
}

TEST(FrontPageProbe, FrontPage2003ThemeCacheBelowTheInternetCache) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Cache", "C:\\Cache\\FrontPageTempDir\\mstheme\\"},
      {"C:\\Cache\\", "C:\\Cache\\FrontPageTempDir\\mstheme\\"},
  };
  for (const auto& [cache, expected] : cases) {
    test_support::ScopedPrefix prefix;
    ScopedEnvironment tmp("TMP", "C:\\Temp");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Cache", cache);
    fs::create_directories(prefix.DriveC() / "Cache" / "FrontPageTempDir" / "mstheme");
    // The cache folder exists in both places, so the result proves that the internet cache goes
    // before TMP.
    fs::create_directories(prefix.DriveC() / "Temp" / "FrontPageTempDir" / "mstheme");
    EXPECT_EQ(modFPOLE::GetFrontPageThemeCache("6.0.2.5516"), expected) << cache;
  }
  test_support::ScopedPrefix prefix;
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "Cache", "C:\\Cache");
  // Without the mstheme folder the fallback is the Cache folder itself, with a backslash added.
  EXPECT_EQ(modFPOLE::GetFrontPageThemeCache("6.0"), "C:\\Cache\\");
}

// Unlike the install folder probe, which reduces 6.0.2.5516 to 6.0, the ProgID takes the version
// text unchanged.
TEST(FrontPageProbe, ExplorerProgIdCarriesTheWholeVersion) {
  for (const std::string version : {"4.0", "6.0.2.5516", "6"}) {
    modFPOLE::SetExplorerProgId(version);
    EXPECT_EQ(modFPOLE::g_ExplorerProgId, "FrontPage.Explorer." + version);
  }
}

class FakeLanguageSettings : public com::Object<fp::LanguageSettings> {
 public:
  std::map<fp::MsoAppLanguageID, int> ids;
  // at() throws for an id that is not in the map, so a test has to fill in all the languages that
  // the info line asks for.
  int LanguageID(fp::MsoAppLanguageID id) override { return ids.at(id); }
};

// An application that knows only its version and its languages. The calls for the web, the window
// and the document answer with nothing, which is enough for GetFrontPageInfo.
class FakeApplication : public com::Object<fp::Application> {
 public:
  std::string version;
  // LanguageSettings hands out this same object each time, so a test can change the ids between
  // two calls.
  com::ComPtr<FakeLanguageSettings> languages = com::MakeObject<FakeLanguageSettings>();
  std::string Version() override { return version; }
  com::ComPtr<office::CommandBars> CommandBars() override { return nullptr; }
  com::ComPtr<fp::LanguageSettings> LanguageSettings() override { return languages; }
  com::ComPtr<fp::Web> ActiveWeb() override { return nullptr; }
  com::ComPtr<fp::WebWindow> ActiveWebWindow() override { return nullptr; }
  std::optional<html::Document> ActiveDocument() override { return std::nullopt; }
  std::string ResolveImageAddress(const com::Variant&, std::string_view address) override {
    return std::string(address);
  }
};

TEST(FrontPageProbe, InfoLineListsExeUiPreviousAndInstallLanguages) {
  const com::ComPtr<FakeApplication> made = com::MakeObject<FakeApplication>();
  FakeApplication& app = *made.Get();
  modFPOLE::g_FPApp = made;
  app.version = "6.0.2.5516";
  app.languages->ids = {{fp::msoLanguageIDExeMode, 1033},
                        {fp::msoLanguageIDUI, 1033},
                        {fp::msoLanguageIDUIPrevious, 1033},
                        {fp::msoLanguageIDInstall, 1033}};
  EXPECT_EQ(modFPOLE::GetFrontPageInfo(), "FP ver: 6.0.2.5516 Lang(exe,UI,UIPrev,Inst): 1033,1033,1033,1033");

  app.version = "5.0";
  // Four different ids prove the order of the fields, which the four equal ones above cannot show.
  app.languages->ids = {{fp::msoLanguageIDExeMode, 1031},
                        {fp::msoLanguageIDUI, 1036},
                        {fp::msoLanguageIDUIPrevious, 1040},
                        {fp::msoLanguageIDInstall, 1033}};
  EXPECT_EQ(modFPOLE::GetFrontPageInfo(), "FP ver: 5.0 Lang(exe,UI,UIPrev,Inst): 1031,1036,1040,1033");
  // The global would otherwise keep this application alive for the tests that follow.
  modFPOLE::g_FPApp = nullptr;
}

// A null application pointer must raise the Visual Basic error for an object that is not set, and
// not give an empty line.
TEST(FrontPageProbe, InfoLineWithoutFrontPageIsObjectNotSet) {
  modFPOLE::g_FPApp = nullptr;
  try {
    modFPOLE::GetFrontPageInfo();
    FAIL() << "no error raised";
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), win::vbErrObjectNotSet);
  }
}

TEST(CombinePath, JoinsAndFoldsParentReferences) {
  struct Case {
    std::string base;
    std::vector<std::string> parts;
    std::string expected;
  };
  // Parts are joined by one backslash, forward slashes are turned round, and each ".." removes the
  // folder before it. Going above the root is harmless: C:\a with "..", ".." and b gives C:\b,
  // because the second ".." finds no folder left to remove. An empty part still adds its
  // backslash, so C:\a becomes C:\a\, while an empty list of parts leaves the base as it is.
  const std::vector<Case> cases = {
      {"C:\\x/y", {"\\z", "w"}, "C:\\x\\y\\z\\w"},
      {"C:\\a\\b", {"..", "c"}, "C:\\a\\c"},
      {"C:\\a\\b\\..\\c", {}, "C:\\a\\c"},
      {"C:\\a\\b\\", {"c/d"}, "C:\\a\\b\\c\\d"},
      {"C:\\a\\", {"\\\\b"}, "C:\\a\\\\b"},  // only one leading backslash is dropped
      {"C:\\a\\b\\c", {"..", ".."}, "C:\\a"},
      {"C:\\a", {"..", "..", "b"}, "C:\\b"},
      {"C:\\a\\b", {"..\\..\\..\\c"}, "C:\\c"},
      {"C:\\a\\b", {".."}, "C:\\a"},
      {"C:\\..", {}, "C:"},
      {"\\..\\x", {}, "\\x"},
      {"\\..x", {}, "\\x"},  // exactly one character after the dots: only the dots go
      {"C:\\Program Files\\Common Files",
       {"Microsoft Shared", "Themes11"},
       "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11"},
      {"", {"a"}, "\\a"},
      {"C:\\a", {}, "C:\\a"},
      {"C:\\a", {""}, "C:\\a\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(modFPOLE::CombinePath(c.base, c.parts), c.expected) << c.base;
}

TEST(StripAtNull, TrimsWhenAskedThenCutsAtTheFirstNul) {
  struct Case {
    std::string text;
    bool trimFirst;
    std::string expected;
  };
  // Texts with a NUL are built with an explicit length, since a string made from the bare literal
  // would end at the first NUL. When asked for, the trim comes before the cut, so " abc " followed
  // by NULs loses its leading blank but keeps the one before the first NUL.
  const std::vector<Case> cases = {
      {"  plain  ", true, "plain"},
      {"  plain  ", false, "  plain  "},
      {std::string("abc\0def\0", 8), false, "abc"},
      {std::string(" abc \0\0\0", 8), true, "abc "},  // the NULs stop the trim at the end
      {std::string(" abc \0\0\0", 8), false, " abc "},
      {std::string("\0abc", 4), true, ""},
      {"", true, ""},
      {"   ", true, ""},
      {"\ttab\t", true, "\ttab\t"},  // blanks only
  };
  for (const Case& c : cases) {
    // StripAtNull changes its argument in place and the cases are constant, so it works on a copy.
    std::string text = c.text;
    modFPOLE::StripAtNull(text, c.trimFirst);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

}  // namespace
