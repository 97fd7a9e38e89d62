// The add-in library registered with regsvr, created by ProgID and connected, as FrontPage does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/create_object.h"
#include "frontpage/running_frontpage.h"
#include "office/extensibility.h"
#include "registry_values.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/RegKey.h"
#include "shared/diagnostic_log.h"
#include "theme_store/modFPOLE.h"
#include "win/paths.h"

namespace {

constexpr const char* kAddins = "Software\\Microsoft\\Office\\FrontPage\\Addins";

// The log tap takes the plain function Keep, which has no object to write to, so its lines collect
// in this global. Clear it before setting the tap.
std::vector<std::string> g_log;
void Keep(const std::string& line) { g_log.push_back(line); }

// Starts from "(missing)", so a key that cannot be opened reads differently from one whose text is
// empty. An empty name asks for the key's default value.
std::string ReadText(win::HKEY root, const std::string& path, const std::string& name) {
  RegKey key;
  std::string value = "(missing)";
  if (key.OpenKey(root, path)) key.QueryValueEx_SZ(name, value);
  return value;
}

// Walks the index up from 0 until RegEnumKeyA returns something other than success, which is the
// normal end. The 256 bytes hold the longest key name, 255 characters, and its terminator. A key
// that cannot be opened gives an empty list.
std::vector<std::string> SubKeys(win::HKEY root, const std::string& path) {
  std::vector<std::string> names;
  win::HKEY key = 0;
  if (win::RegOpenKeyA(root, path.c_str(), &key) != win::ERROR_SUCCESS) return names;
  char name[256];
  for (win::DWORD i = 0; win::RegEnumKeyA(key, i, name, sizeof name) == win::ERROR_SUCCESS; ++i)
    names.emplace_back(name);
  win::RegCloseKey(key);
  return names;
}

class AddinServer : public testing::Test {
 protected:
  test_support::ProgramOutcome Regsvr(const std::vector<std::string>& arguments) {
    return test_support::RunProgram(REGSVR_PATH, arguments, m_prefix.Folder());
  }
  // Both registry files as one text, so that a single comparison notices a change in either, even
  // in a key that no other check names.
  std::string RegistryFiles() const {
    return test_support::ReadNativeFile(m_prefix.Folder() / "system.reg") + "\n---\n" +
           test_support::ReadNativeFile(m_prefix.Folder() / "user.reg");
  }

  test_support::ScopedPrefix m_prefix;
};

TEST_F(AddinServer, RegsvrWritesTheClassesTheTypeLibraryAndFrontPagesEntriesAndTakesExactlyThemAway) {
  // Another add-in and the parent keys are there before, and stay.
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, std::string(kAddins) + "\\Other.AddIn", "FriendlyName",
                                  "Other");
  test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "TypeLib\\{00000000-0000-0000-0000-000000000001}\\1.0", "",
                                  "another");
  test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000002}", "", "x");
  // Taken after the foreign entries are written, so they are part of the state that unregistering
  // must bring back.
  const std::string before = RegistryFiles();

  const test_support::ProgramOutcome registered = Regsvr({TINCTORIA_ADDIN});
  ASSERT_EQ(registered.status, 0) << registered.err;
  // The leading space and the line end pin the ProgID to the end of an output line.
  EXPECT_NE(registered.out.find(" Tinctoria.AddInTT\n"), std::string::npos) << registered.out;
  EXPECT_NE(registered.out.find(" Tinctoria.AddInIT\n"), std::string::npos) << registered.out;
  EXPECT_EQ(ReadText(win::HKEY_CURRENT_USER, std::string(kAddins) + "\\Tinctoria.AddInIT", "Description"),
            "Image Tinctoria Add-In For FrontPage");

  const std::string addin = std::string(kAddins) + "\\Tinctoria.AddInTT";
  EXPECT_EQ(ReadText(win::HKEY_CURRENT_USER, addin, "FriendlyName"), "Theme Tinctoria");
  EXPECT_EQ(ReadText(win::HKEY_CURRENT_USER, addin, "Description"), "Theme Tinctoria Add-In For FrontPage");
  RegKey key;
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, addin));
  win::DWORD type = 0;
  win::DWORD loadBehavior = 0;
  // Read raw and not through ReadText, because the value's type counts too: the text "3" would
  // fail the REG_DWORD check.
  ASSERT_TRUE(key.QueryValueEx("LoadBehavior", sizeof loadBehavior, type, reinterpret_cast<win::BYTE*>(&loadBehavior)));
  EXPECT_EQ(type, win::REG_DWORD);
  EXPECT_EQ(loadBehavior, 3u);
  key.CloseKey();

  std::vector<std::string> typeLibs = SubKeys(win::HKEY_CLASSES_ROOT, "TypeLib");
  // The two are the foreign library and the add-in's own. With the foreign one erased, at(0) is
  // the new GUID, which the test need not spell out.
  ASSERT_EQ(typeLibs.size(), 2u);
  std::erase(typeLibs, "{00000000-0000-0000-0000-000000000001}");
  const std::string typeLib = "TypeLib\\" + typeLibs.at(0) + "\\1.0";
  EXPECT_EQ(ReadText(win::HKEY_CLASSES_ROOT, typeLib, ""), "Tinctoria addin for FrontPage");
  EXPECT_EQ(ReadText(win::HKEY_CLASSES_ROOT, typeLib + "\\0\\win32", ""), win::WindowsPath(TINCTORIA_ADDIN));
  EXPECT_EQ(ReadText(win::HKEY_CLASSES_ROOT, typeLib + "\\FLAGS", ""), "0");
  EXPECT_NE(ReadText(win::HKEY_CLASSES_ROOT, "Tinctoria.AddInTT\\CLSID", ""), "(missing)");

  const test_support::ProgramOutcome unregistered = Regsvr({"-u", TINCTORIA_ADDIN});
  ASSERT_EQ(unregistered.status, 0) << unregistered.err;
  EXPECT_EQ(RegistryFiles(), before);
}

TEST_F(AddinServer, AHostCreatesTheAddInByProgIdAndSharesItsLogAndApplication) {
  ASSERT_EQ(Regsvr({TINCTORIA_ADDIN}).status, 0);
  fp::RunningFrontPage frontPage(fp::Generation::FrontPage2003, fp::Installation{});
  g_log.clear();
  modSharedCode::SetLogTap(&Keep);

  const auto addin = com::CreateObjectAs<office::IDTExtensibility2>("Tinctoria.AddInTT");
  std::vector<com::Variant> custom;
  addin->OnConnection(com::ComPtr<com::IUnknown>(frontPage.App()), office::ext_cm_Startup, nullptr, custom);
  // The library's log and g_FPApp are the host's: one of each in the process.
  ASSERT_FALSE(g_log.empty());
  EXPECT_EQ(g_log.back(), "TT connection complete");
  EXPECT_EQ(modFPOLE::g_FPApp, frontPage.App());
  // The last argument makes the search go down into submenus; the item sits in a menu and not on
  // the menu bar itself.
  const auto item = frontPage.App()->CommandBars()->ActiveMenuBar()->FindControl({}, {}, "ThemeTinctoria", {}, true);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Caption(), "Th&eme Tinctoria...");

  addin->OnDisconnection(office::ext_dm_UserClosed, custom);
  EXPECT_FALSE(frontPage.App()->CommandBars()->ActiveMenuBar()->FindControl({}, {}, "ThemeTinctoria", {}, true));
  // The tap and g_FPApp belong to the process and outlive this test, so both are reset. The
  // disconnection comes first, while the host is still connected.
  modSharedCode::SetLogTap(nullptr);
  modFPOLE::g_FPApp = nullptr;
}

}  // namespace
