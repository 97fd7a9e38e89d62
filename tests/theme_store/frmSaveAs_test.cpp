// The save-as dialog over installed themes in both themes folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "registry_values.h"
#include "scoped_prefix.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "win/paths.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShared = "C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11";
constexpr const char* kUser = "C:\\users\\me\\Application Data\\Microsoft\\Themes";

// Sets up FrontPage 2003 in the registry together with themes in the shared and the user's folder,
// so that the dialog has installed names and titles to compare with. Run opens the dialog, lets a
// test act in it, and leaves the results in name, title and apply.
class frmSaveAsTest : public testing::Test {
 protected:
  frmSaveAsTest() {
    const char* classId = "{53B1D7C0-93B6-11D1-A7C4-00C04FB6C02F}";
    // The ProgID leads to the class id and that to the server program; the themes folders are only
    // looked for when this chain is complete.
    test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, "FrontPage.Explorer.6.0\\CLSID", "", classId);
    test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + classId + "\\LocalServer32", "",
                                    "C:\\Program Files\\Microsoft Office\\OFFICE11\\FRONTPG.EXE");
    test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                    "CommonFilesDir", "C:\\Program Files\\Common Files");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                    "C:\\users\\me\\Application Data");
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, "Software\\Microsoft\\Office\\11.0\\Common\\General",
                                    "Themes", "Themes");
    Install(kShared, "blends", "Blends");
    Install(kShared, "blends4", "");
    Install(kUser, "blends2", "Blends2");
    Install(kUser, "sunrise", "Morning");
    fs::create_directories(win::NativePath(kUser) / "untitled");  // a theme folder without its .inf
    modFPOLE::g_FPApp = m_frontPage.App();
  }
  // The global pointer is dropped here because the destructor body runs before the members,
  // m_frontPage among them, are destroyed.
  ~frmSaveAsTest() override { modFPOLE::g_FPApp = nullptr; }

  // An empty title writes an .inf without a title line, which is a different case from a theme
  // folder that has no .inf.
  static void Install(const char* folder, const std::string& name, const std::string& title) {
    const fs::path theme = win::NativePath(folder) / name;
    fs::create_directories(theme);
    test_support::WriteNativeFile(theme / (name + ".inf"),
                                  title.empty() ? "[info]\r\n" : "[info]\r\ntitle=" + title + "\r\n");
  }

  // Runs the dialog for the theme blends ("Blends"); `user` acts in it and leaves it open or not.
  bool Run(const std::function<void(frmSaveAs&)>& user, bool applyAtFirst = true) {
    name = "blends";
    title = "Blends";
    apply = applyAtFirst;
    // The player is queued first, since RunModal blocks until the dialog closes. The user function
    // has to close it; the assertion reports a dialog left open, but returns only from this lambda
    // and not from the test.
    m_ui.PlayModal<frmSaveAs>([&](frmSaveAs& shown) {
      user(shown);
      ASSERT_FALSE(shown.Visible()) << "the dialog is still open";
    });
    frmSaveAs dialog;
    return dialog.RunModal("Enter new theme details:\r\n", name, title, apply);
  }

  static void Type(forms::TextBox& box, const std::string& text) {
    box.UserSelectAll();
    // Typing nothing would leave the selected text in place, so an empty text is entered as a
    // backspace that deletes the selection.
    box.UserType(text.empty() ? "\b" : text);
  }

  // Members are built in this order and destroyed in reverse, so the prefix exists before
  // FrontPage starts and outlives it.
  test_support::ScopedPrefix m_prefix;
  fp::RunningFrontPage m_frontPage{fp::Generation::FrontPage2003, fp::Installation{}};
  forms::HeadlessToolkit m_ui;
  std::string name;
  std::string title;
  bool apply = false;
};

TEST_F(frmSaveAsTest, ProposesTheFirstFreeNumbersAndListsTheSharedThemesFirst) {
  EXPECT_FALSE(Run([](frmSaveAs& dialog) {
    EXPECT_EQ(dialog.Caption(), "Save Theme As...");
    EXPECT_EQ(dialog.lblMessage.Caption(), "Enter new theme details:\r\n");
    // The name blends2 is taken in the user's folder and blends4 in the shared one, so 3 is the
    // first free number. The title gets its number from the titles in the same way: Blends2 is
    // taken, Blends3 is free.
    EXPECT_EQ(dialog.txtThemeName.Text(), "blends3");
    EXPECT_EQ(dialog.txtThemeTitle.Text(), "Blends3");
    EXPECT_EQ(dialog.chkApplyToWeb.Value(), forms::vbChecked);
    std::vector<std::string> names;
    std::vector<std::string> titles;
    for (int i = 0; i < dialog.lstAppThemeName.ListCount(); ++i) {
      names.push_back(dialog.lstAppThemeName.List(i));
      titles.push_back(dialog.lstAppThemeTitle.List(i));
    }
    // Both lists run in step, one entry per theme folder. The shared themes blends and blends4
    // come before the user's three, and a theme without a title, or without an .inf, still fills
    // its place with an empty string.
    EXPECT_EQ(names, (std::vector<std::string>{"blends", "blends4", "blends2", "sunrise", "untitled"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Blends", "", "Blends2", "Morning", ""}));
    EXPECT_FALSE(dialog.lstAppThemeName.Visible());
    EXPECT_FALSE(dialog.lstAppThemeTitle.Visible());
    dialog.cmdCancel.UserClick();
  }));
  // RunModal works on the caller's variables, so a cancel has to leave all three as they went in.
  EXPECT_EQ(name, "blends") << "a cancelled dialog changes nothing";
  EXPECT_EQ(title, "Blends");
  EXPECT_TRUE(apply);
}

TEST_F(frmSaveAsTest, SaveHandsBackTheTrimmedTextsAndTheBox) {
  EXPECT_TRUE(Run(
      [](frmSaveAs& dialog) {
        EXPECT_EQ(dialog.chkApplyToWeb.Value(), forms::vbUnchecked);
        Type(dialog.txtThemeName, "  mytheme  ");
        Type(dialog.txtThemeTitle, " My theme ");
        dialog.chkApplyToWeb.UserClick();
        // Enter presses Save here. The texts are still read from the boxes afterwards, when the
        // dialog is already hidden.
        dialog.UserPressEnter();
        EXPECT_EQ(dialog.txtThemeName.Text(), "mytheme") << "the box shows the trimmed text";
        EXPECT_EQ(dialog.txtThemeTitle.Text(), "My theme");
      },
      false));
  EXPECT_EQ(name, "mytheme");
  EXPECT_EQ(title, "My theme");
  EXPECT_TRUE(apply);
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(frmSaveAsTest, EscapeAndTheFrameCancel) {
  EXPECT_FALSE(Run([](frmSaveAs& dialog) { dialog.UserPressEscape(); }));
  EXPECT_FALSE(Run([](frmSaveAs& dialog) {
    // The typed name must not reach the caller when the window is closed by its frame.
    Type(dialog.txtThemeName, "other");
    dialog.UserClose();
  }));
  EXPECT_EQ(name, "blends");
}

// The themes blends4 and untitled put empty strings into the title list, and these must not count
// as a clash with a new title.
TEST_F(frmSaveAsTest, AnInstalledThemeWithoutATitleBlocksNoTitle) {
  EXPECT_TRUE(Run([](frmSaveAs& dialog) {
    Type(dialog.txtThemeName, "fresh");
    Type(dialog.txtThemeTitle, "Fresh");
    dialog.cmdSave.UserClick();
  }));
  EXPECT_EQ(title, "Fresh");
}

TEST_F(frmSaveAsTest, TheBoxesTakeNoMoreThanTheThemeFilesKeep) {
  EXPECT_TRUE(Run([](frmSaveAs& dialog) {
    Type(dialog.txtThemeName, std::string(51, 'n'));
    Type(dialog.txtThemeTitle, std::string(1024, 't'));
    EXPECT_EQ(dialog.txtThemeName.Text(), std::string(50, 'n'));
    EXPECT_EQ(dialog.txtThemeTitle.Text(), std::string(1023, 't'));
    // The save succeeds, so a name and a title of exactly the greatest length are accepted as
    // well.
    dialog.cmdSave.UserClick();
  }));
  EXPECT_EQ(name, std::string(50, 'n'));
}

// One input that Save must refuse. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; nameBoxFocused is false when the title box gets the focus.
struct Refusal {
  const char* name;
  const char* themeName;
  const char* themeTitle;
  const char* message;
  bool nameBoxFocused;
};

class frmSaveAsRefusals : public frmSaveAsTest, public testing::WithParamInterface<Refusal> {};

TEST_P(frmSaveAsRefusals, ShowTheMessageAndPutTheFocusIntoTheBox) {
  const Refusal& refusal = GetParam();
  EXPECT_TRUE(Run([&](frmSaveAs& dialog) {
    Type(dialog.txtThemeName, refusal.themeName);
    Type(dialog.txtThemeTitle, refusal.themeTitle);
    // The answer is queued before the click, because the message box opens while UserClick is
    // still running.
    m_ui.AnswerMsgBox(forms::vbOK);
    dialog.cmdSave.UserClick();
    ASSERT_TRUE(dialog.Visible()) << "a refusal leaves the dialog open";
    EXPECT_EQ(dialog.txtThemeName.HasFocus(), refusal.nameBoxFocused);
    EXPECT_EQ(dialog.txtThemeTitle.HasFocus(), !refusal.nameBoxFocused);
    // Put right, it is accepted.
    Type(dialog.txtThemeName, "corrected");
    Type(dialog.txtThemeTitle, "Corrected");
    dialog.cmdSave.UserClick();
  }));
  // Exactly one box in the whole run shows that the corrected texts were saved without a further
  // message.
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  const forms::MessageBoxRequest& box = m_ui.MessageBoxes()[0].request;
  EXPECT_EQ(box.prompt, refusal.message);
  EXPECT_EQ(box.title, "Theme Tinctoria");
  EXPECT_EQ(box.icon, forms::vbCritical);
  EXPECT_EQ(name, "corrected");
}

constexpr const char* kNoName = "You must specify a theme name.";
constexpr const char* kBadName = "Theme name must be a valid file name.";
constexpr const char* kNoTitle = "You must specify a theme title.";
constexpr const char* kNameUsed = "This theme name is being used by another theme. Please specify another name.";
constexpr const char* kTitleUsed = "This theme title is being used by another theme. Please specify another title.";

// The rows also fix the order of the checks. With a*b and no title the bad name is reported first,
// and with blends2 and Morning, both taken, the name wins over the title. Blank text counts as
// empty after trimming, and clashes are found without regard to case. For a device only the part
// before the dot matters, with blanks at its end ignored, so "aux .x" is refused like aux.
INSTANTIATE_TEST_SUITE_P(
    Checks, frmSaveAsRefusals,
    testing::Values(Refusal{"EmptyName", "", "T", kNoName, true}, Refusal{"BlankName", "   ", "T", kNoName, true},
                    Refusal{"Slash", "a/b", "T", kBadName, true}, Refusal{"LeadingDot", ".hidden", "T", kBadName, true},
                    Refusal{"Device", "CON", "T", kBadName, true},
                    Refusal{"DeviceWithExtension", "nul.txt", "T", kBadName, true},
                    Refusal{"Port", "com1", "T", kBadName, true}, Refusal{"Printer", "LPT9.theme", "T", kBadName, true},
                    Refusal{"AuxBeforeBlank", "aux .x", "T", kBadName, true},
                    Refusal{"TrailingDot", "theme.", "T", kBadName, true},
                    Refusal{"BadNameBeforeEmptyTitle", "a*b", "", kBadName, true},
                    Refusal{"EmptyTitle", "fresh", "  ", kNoTitle, false},
                    Refusal{"NameOfASharedTheme", "BLENDS", "New", kNameUsed, true},
                    Refusal{"NameOfAUserTheme", "Sunrise", "New", kNameUsed, true},
                    Refusal{"NameOfAFolderWithoutInf", "untitled", "New", kNameUsed, true},
                    Refusal{"NameBeforeTitle", "blends2", "Morning", kNameUsed, true},
                    Refusal{"TitleInAnotherCase", "fresh", "morning", kTitleUsed, false}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

TEST(frmSaveAsNames, DevicesOnlyWhenTheWholeNameIsOne) {
  // Near misses of the refused names: a device name inside a longer word is usable, and so are
  // com0 and com10, while com1 is refused above.
  for (const char* usable : {"console", "com", "com0", "com10", "lpt", "nul2", "my con", "blends"})
    EXPECT_TRUE(frmSaveAs::IsUsableThemeName(usable)) << usable;
}

struct UniqueCase {
  const char* name;
  const char* base;
  std::vector<std::string> taken;
  const char* expected;
};

class MakeUniqueNameTest : public testing::TestWithParam<UniqueCase> {};

// MakeUniqueName only needs a list box to search, so the dialog's own list is filled by hand and
// the dialog is never shown.
TEST_P(MakeUniqueNameTest, CountsOnFromTheTrailingNumber) {
  forms::HeadlessToolkit ui;
  frmSaveAs dialog;
  for (const std::string& item : GetParam().taken) dialog.lstAppThemeName.AddItem(item);
  EXPECT_EQ(frmSaveAs::MakeUniqueName(GetParam().base, dialog.lstAppThemeName), GetParam().expected);
}

// A trailing number is raised by one until the result is free: "Title 9" gives "Title 10", and
// 2003 with 2004 taken gives 2005. Without a number counting starts at 2, so an empty base with 2
// taken gives 3. The digits are written anew, which turns theme007 into theme8. Twenty nines do
// not fit into 64 bits and still have to carry into a twenty-first digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeUniqueNameTest,
    testing::Values(UniqueCase{"NoDigits", "blends", {}, "blends2"},
                    UniqueCase{"SkipsTakenWithoutRegardToCase", "blends", {"BLENDS2", "blends4"}, "blends3"},
                    UniqueCase{"NineGoesOnWithTen", "Title 9", {}, "Title 10"},
                    UniqueCase{"AllDigitsKeepNoStem", "2003", {"2004"}, "2005"},
                    UniqueCase{"LeadingZerosGo", "theme007", {}, "theme8"},
                    UniqueCase{"ZeroCountsAsANumber", "theme0", {}, "theme1"},
                    UniqueCase{"BeyondSixteenBits", "theme40000", {"theme40001"}, "theme40002"},
                    UniqueCase{"LongRunOfDigits", "t99999999999999999999", {}, "t100000000000000000000"},
                    UniqueCase{"Empty", "", {"2"}, "3"}),
    [](const testing::TestParamInfo<UniqueCase>& param) { return std::string(param.param.name); });

}  // namespace
