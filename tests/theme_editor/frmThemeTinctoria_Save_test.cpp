// Saving a recoloured theme, over itself or as a new one, against FrontPage with the sample web;
// afterwards the themes folders, the web's "_themes", FrontPage's cache and the pages are checked.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frontpage/theme_package.h"
#include "frontpage/theme_properties.h"
#include "theme_editor/frmJPEGQF.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modThemeFiles.h"
#include "theme_window_fixture.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/registry.h"

namespace {

namespace fs = std::filesystem;

// The prompt is compared as a whole, so line breaks and blanks count as much as the words.
constexpr const char* kOverwrite =
    "We strongly recommend that you save your theme using the\r\nSave As... button. Overwriting a theme used on "
    "another web\r\n may inadvertently change its color as well.\r\n\r\nIf you still save this theme and your "
    "changes do not appear in\r\nFrontPage, please restart FrontPage and bring up the web\r\nagain to see your theme "
    "changes.\r\n\r\nAre you sure you want to overwrite the current theme ?";
// The general report for a statement that fails within a save. Conditions the save recognises
// itself, such as a themes folder it can't find, have messages of their own.
constexpr const char* kSaveFailed = "Error occured while saving theme.";

// Each test recolours a theme, queues the answers to the dialogs it expects, clicks, and then
// compares files. The queueing has to come first, because a modal dialog is answered while the
// click is still running. Results are read back from the installed package, FrontPage's cache, the
// web's "_themes" and the pages, not from the window.
class frmThemeTinctoriaSave : public ThemeWindowTest {
 protected:
  // Opens the theme at `index` (0 dusk, 1 harbour, 2 meadow) and turns the hue of all its elements.
  void Recolour(int index, const std::string& banner) {
    Show();
    m_window.cmbThemeLabel.UserSelect(index);
    // Recolouring a JPEG asks for its quality during the drag, so the answer has to be waiting
    // before the slider moves.
    if (banner.ends_with(".jpg")) m_ui.PlayModal<frmJPEGQF>([](frmJPEGQF& dialog) { dialog.btnOK.UserClick(); });
    Drag(m_window.sldHue, 120);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(m_window.ThemeModified);
    m_banner = banner;
    // The untouched image comes from the cache and the new one from the work folder. If both were
    // the same, no later comparison could tell a saved image from an unsaved one, hence the check
    // below.
    m_original = ReadFile(CacheFile(banner));
    m_recoloured = ReadFile(WorkFile(banner));
    ASSERT_NE(m_original, m_recoloured);
    // Drops what opening and recolouring logged, so that later counts cover the save alone.
    TakeLog();
  }

  // Confirms the save-as dialog with a name and title; `apply` sets its box.
  void PlaySaveAs(const std::string& name, const std::string& title, bool apply,
                  const std::string& message = "Enter new theme details:\r\n", bool ticked = true) {
    // Captures by value, because the dialog opens only at a later click, when the arguments of
    // this call are gone.
    m_ui.PlayModal<frmSaveAs>([=](frmSaveAs& dialog) {
      EXPECT_EQ(dialog.lblMessage.Caption(), message);
      EXPECT_EQ(dialog.chkApplyToWeb.Value() == forms::vbChecked, ticked);
      // With the whole text selected, typing replaces the suggestion instead of adding to it.
      dialog.txtThemeName.UserSelectAll();
      dialog.txtThemeName.UserType(name);
      dialog.txtThemeTitle.UserSelectAll();
      dialog.txtThemeTitle.UserType(title);
      // A click flips the box, so it is clicked only when it differs from what is wanted: ticked
      // at first with `apply` false means one click, with `apply` true none.
      if ((dialog.chkApplyToWeb.Value() == forms::vbChecked) != apply) dialog.chkApplyToWeb.UserClick();
      dialog.cmdSave.UserClick();
    });
  }

  std::string Shared() const { return m_frontPage->Folders().sharedThemesFolder; }
  std::string User() const { return m_frontPage->Folders().userThemesFolder; }
  static std::string WebFile(const std::string& path) { return std::string(kWeb) + "\\" + path; }
  bool Exists(const std::string& windowsPath) const { return fs::exists(win::NativePath(windowsPath)); }

  // A file as the installed theme's package holds it.
  std::string Packed(const std::string& themesFolder, const std::string& theme, const std::string& file) {
    const std::string unpacked = std::string(kTemp) + "unpacked-" + theme;
    // Starts from an empty folder, so that a file from an earlier unpacking of the same theme
    // can't stand in for one the package lacks.
    if (Exists(unpacked)) win::DeleteFolder(unpacked);
    win::CreateFolder(unpacked);
    fp::detail::UnpackTheme(themesFolder + "\\" + theme + "\\" + theme + ".elm", unpacked);
    return ReadFile(unpacked + "\\" + file);
  }

  // Gives the content of the page's theme tag, or an empty string for a page without the tag. The
  // theme's name comes first and a blank follows it, so callers compare with the blank included:
  // "harbour " doesn't match a page that uses "harbour2".
  std::string PageTheme(const std::string& page) const {
    const std::string text = ReadFile(WebFile(page));
    const std::size_t at = text.find("name=\"Microsoft Theme\" content=\"");
    if (at == std::string::npos) return "";
    // 32 is the length of the text searched for, so `start` is the first character after the
    // opening quote.
    const std::size_t start = at + 32;
    return text.substr(start, text.find('"', start) - start);
  }

  std::string WebTheme() const { return m_frontPage->App()->ActiveWeb()->ThemeProperties(fp::fpThemeName).ToString(); }

  std::string m_banner;
  // The banner as it was before recolouring, for checking places a save must leave alone.
  std::string m_original;
  // The banner as the window's work folder held it after the drag, expected wherever the save has
  // written.
  std::string m_recoloured;
};

TEST_F(frmThemeTinctoriaSave, SaveOverTheWebsThemeRewritesItAndAppliesItToTheWeb) {
  Recolour(1, "habanner.gif");
  m_ui.AnswerMsgBox(forms::vbYes);
  m_window.cmdSave.UserClick();
  EXPECT_FALSE(m_window.IsLoaded()) << "a save closes the window";
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 1);
  EXPECT_EQ(Prompts(), std::vector<std::string>{kOverwrite});
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.buttons, forms::vbYesNo);
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbQuestion);

  // One image is followed to three places: the installed package, FrontPage's cache and the web's
  // own copy.
  EXPECT_EQ(Packed(Shared(), "harbour", m_banner), m_recoloured);
  EXPECT_EQ(ReadFile(std::string(kCache) + "harbour\\" + m_banner), m_recoloured);
  EXPECT_EQ(ReadFile(WebFile("_themes\\harbour\\" + m_banner)), m_recoloured);
  const std::string inf = Shared() + "\\harbour\\harbour.inf";
  // Rewriting the theme in place keeps its title and doesn't turn it read-only.
  EXPECT_EQ(modThemeFiles::ReadThemeTitle(inf), "Harbour");
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly(inf));
  EXPECT_EQ(WebTheme(), "harbour");
  EXPECT_EQ(PageTheme("index.htm").substr(0, 8), "harbour ");
  EXPECT_EQ(PageTheme("products.htm").substr(0, 7), "meadow ") << "a page with its own theme keeps it";

  const std::vector<std::string> log = TakeLog();
  const std::vector<std::string> expected = {"Saving theme \"Harbour\" (harbour)...",
                                             "Source theme: harbour",
                                             "Source theme found in " + Shared() + "\\harbour",
                                             "Updating local theme files...",
                                             "Save: Applying theme to web...",
                                             "Refreshing web...",
                                             "Recalculating hyperlinks...",
                                             "Theme saved."};
  std::vector<std::string> saving;
  // Other lines may stand between the expected ones and are passed over. Order and number still
  // count: a step logged twice or too early makes the lists differ.
  for (const std::string& line : log)
    if (std::find(expected.begin(), expected.end(), line) != expected.end()) saving.push_back(line);
  EXPECT_EQ(saving, expected);
  EXPECT_EQ(m_window.lblStatus.Caption(), "");
}

TEST_F(frmThemeTinctoriaSave, SaveOfAPagesThemeAppliesItToThatPageOnly) {
  // The page is opened before the window is shown. With it open, the save applies the theme to
  // this page and leaves the web's theme as it is.
  m_frontPage->App()->ActiveWeb()->ActiveWebWindow()->PageWindows()->Add("evening.htm");
  Recolour(0, "dubanner.jpg");
  m_ui.AnswerMsgBox(forms::vbYes);
  m_window.cmdSave.UserClick();
  EXPECT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(Packed(User(), "dusk", m_banner), m_recoloured) << "dusk is the user's theme";
  EXPECT_EQ(ReadFile(std::string(kCache) + "dusk\\" + m_banner), m_recoloured);
  EXPECT_EQ(WebTheme(), "harbour") << "the web keeps its theme";
  EXPECT_EQ(PageTheme("evening.htm").substr(0, 5), "dusk ");
  EXPECT_EQ(CountLog("Save: Applying theme to page..."), 1);
  // The page's address may be logged with its blanks escaped or plain. The sum of both counts must
  // be 1, so exactly one form appears, once.
  EXPECT_EQ(CountLog("Save: Applying theme to page...file:///C:/Documents%20and%20Settings/user/My%20Documents/"
                     "My%20Webs/Sample/evening.htm") +
                CountLog("Save: Applying theme to page...file:///C:/Documents and Settings/user/My Documents/My "
                         "Webs/Sample/evening.htm"),
            1);
}

TEST_F(frmThemeTinctoriaSave, SaveAsAppliedToTheWebMakesANewThemeThatTheNextWindowLists) {
  Recolour(1, "habanner.gif");
  PlaySaveAs("harbour2", "Harbour at night", true);
  m_window.cmdSaveAs.UserClick();
  ASSERT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 1);

  // The source is a shared theme, but the new one is made in the user's themes folder.
  const std::string inf = User() + "\\harbour2\\harbour2.inf";
  EXPECT_EQ(modThemeFiles::ReadThemeTitle(inf), "Harbour at night");
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly(inf));
  EXPECT_EQ(Packed(User(), "harbour2", m_banner), m_recoloured);
  EXPECT_EQ(Packed(Shared(), "harbour", m_banner), m_original) << "the source theme is untouched";
  EXPECT_EQ(ReadFile(WebFile("_themes\\harbour2\\" + m_banner)), m_recoloured);
  EXPECT_EQ(WebTheme(), "harbour2");
  EXPECT_EQ(PageTheme("index.htm").substr(0, 9), "harbour2 ");
  EXPECT_EQ(PageTheme("evening.htm").substr(0, 5), "dusk ");
  EXPECT_EQ(ReadFile(std::string(kCache) + "harbour2\\" + m_banner), m_recoloured);
  for (const char* line : {"Copying theme files to the web...", "Marking the new theme as fresh...",
                           "SaveAs: Applying theme to web...", "Theme saved."})
    EXPECT_EQ(CountLog(line), 1) << line;

  // The first window has closed, so a second one shows whether the new theme is found on disk by a
  // fresh start.
  frmThemeTinctoria again;
  again.Show();
  std::vector<std::string> labels;
  for (int i = 0; i < again.cmbThemeLabel.ListCount(); ++i) labels.push_back(again.cmbThemeLabel.List(i));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Harbour at night"), labels.end());
  const int index = static_cast<int>(std::find(labels.begin(), labels.end(), "Harbour at night") - labels.begin());
  again.cmbThemeLabel.UserSelect(index);
  EXPECT_EQ(again.ThemeName, "harbour2");
  // The new window's work copy starts from the recoloured banner: the change is now the theme's
  // own image, not a step that could be undone.
  EXPECT_EQ(ReadFile(std::string(kTemp) + "Tinctoria\\harbour2\\" + m_banner), m_recoloured);
  again.Unload();
}

TEST_F(frmThemeTinctoriaSave, SaveAsWithoutApplyingLeavesTheWebAsItWas) {
  Recolour(2, "mebanner.gif");
  PlaySaveAs("meadow2", "Meadow 2", false);
  m_window.cmdSaveAs.UserClick();
  ASSERT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(Packed(User(), "meadow2", m_banner), m_recoloured);
  // Neither the web nor FrontPage's cache has a folder for the new theme afterwards, although the
  // package is installed.
  EXPECT_FALSE(Exists(WebFile("_themes\\meadow2"))) << "the web keeps no copy";
  EXPECT_FALSE(Exists(std::string(kCache) + "meadow2"));
  EXPECT_EQ(WebTheme(), "harbour");
  EXPECT_EQ(PageTheme("products.htm").substr(0, 7), "meadow ");
  EXPECT_EQ(CountLog("Removing web theme folder..."), 1);
}

TEST_F(frmThemeTinctoriaSave, SaveAsWithoutApplyingKeepsAThemeFolderTheWebAlreadyHad) {
  // Puts the folder in the web before the save. The save may remove only a folder it made itself,
  // and this file shows whether the older one survived.
  test_support::WriteNativeFile(win::NativePath(WebFile("_themes")) / "meadow2" / "own.txt", "the web's own");
  Recolour(2, "mebanner.gif");
  PlaySaveAs("meadow2", "Meadow 2", false);
  m_window.cmdSaveAs.UserClick();
  ASSERT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(ReadFile(WebFile("_themes\\meadow2\\own.txt")), "the web's own");
  // Compare the test above, where the same choices without an earlier folder log one removal.
  EXPECT_EQ(CountLog("Removing web theme folder..."), 0);
}

TEST_F(frmThemeTinctoriaSave, AReadOnlyThemeIsSavedAsAnotherThatItsAuthorCanSaveOver) {
  const std::string harbourInf = Shared() + "\\harbour\\harbour.inf";
  // Set before the window opens, so the theme is already read-only when it is loaded.
  win::WritePrivateProfileStringA("info", "readonly", "TRUE", harbourInf.c_str());
  // Read after the mark is set, so the comparison below shows that the save leaves both the file
  // and its mark alone.
  const std::string before = ReadFile(harbourInf);
  Recolour(1, "habanner.gif");
  PlaySaveAs("harbour2", "Harbour 2", true, "This theme is read only. Please enter new theme details to save as:");
  // This is Save, not Save As: for a read-only theme it leads to the save-as dialog, with a
  // message giving the reason.
  m_window.cmdSave.UserClick();
  ASSERT_FALSE(m_window.IsLoaded());
  // The special message serves for one dialog only; the next ordinary Save As asks with the usual
  // words again.
  EXPECT_EQ(m_window.SaveAsPrompt, "Enter new theme details:\r\n");
  EXPECT_EQ(CountLog("Source theme is read-only. Needs to be saved as some other theme."), 1);
  EXPECT_EQ(ReadFile(harbourInf), before);
  EXPECT_EQ(Packed(Shared(), "harbour", m_banner), m_original);
  // The mark isn't handed on to the copy, otherwise the new theme couldn't be saved over either.
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly(User() + "\\harbour2\\harbour2.inf"));
  EXPECT_EQ(Packed(User(), "harbour2", m_banner), m_recoloured);
  EXPECT_TRUE(Prompts().empty()) << "no overwrite warning on the way";
}

TEST_F(frmThemeTinctoriaSave, DecliningTheWarningOrCancellingTheDialogChangesNothing) {
  Recolour(1, "habanner.gif");
  const std::string elm = ReadFile(Shared() + "\\harbour\\harbour.elm");
  // Two ways of backing out are tried in the same window: No to the overwrite warning, then Cancel
  // in the save-as dialog.
  m_ui.AnswerMsgBox(forms::vbNo);
  m_window.cmdSave.UserClick();
  m_ui.PlayModal<frmSaveAs>([](frmSaveAs& dialog) { dialog.cmdCancel.UserClick(); });
  m_window.cmdSaveAs.UserClick();
  EXPECT_TRUE(m_window.IsLoaded());
  EXPECT_TRUE(m_window.ThemeModified);
  // Backing out has to clear the busy state as well, since a busy window refuses to close.
  EXPECT_FALSE(m_window.Busy);
  EXPECT_EQ(CountLog("Save as operation cancelled"), 1);
  EXPECT_EQ(ReadFile(Shared() + "\\harbour\\harbour.elm"), elm);
  EXPECT_EQ(ReadFile(CacheFile(m_banner)), m_original);
  EXPECT_FALSE(Exists(User() + "\\harbour2"));
}

TEST_F(frmThemeTinctoriaSave, YesToTheQuestionOnClosingSavesAndCloses) {
  Recolour(1, "habanner.gif");
  // Two answers are needed in this order: Yes to saving the changes, then Yes to the overwrite
  // warning that the save itself raises.
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.AnswerMsgBox(forms::vbYes);
  Close();
  EXPECT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(Packed(Shared(), "harbour", m_banner), m_recoloured);
  EXPECT_EQ(ReadFile(std::string(kCache) + "harbour\\" + m_banner), m_recoloured);
}

TEST_F(frmThemeTinctoriaSave, YesToTheQuestionOnSwitchingSavesWithoutApplyingAndOpensTheOtherTheme) {
  Recolour(1, "habanner.gif");
  // Again one Yes for saving the changes and one for overwriting. The switch to meadow goes on
  // only after harbour has been saved.
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.AnswerMsgBox(forms::vbYes);
  m_window.cmbThemeLabel.UserSelect(2);
  EXPECT_EQ(m_window.ThemeName, "meadow");
  EXPECT_FALSE(m_window.ThemeModified);
  EXPECT_EQ(Packed(Shared(), "harbour", m_banner), m_recoloured);
  EXPECT_EQ(ReadFile(std::string(kCache) + "harbour\\" + m_banner), m_original) << "not applied: the cache stays";
}

TEST_F(frmThemeTinctoriaSave, ClosingWhileBusyIsRefused) {
  Recolour(1, "habanner.gif");
  m_window.SetBusy(true);
  m_window.UserClose();
  EXPECT_TRUE(m_window.IsLoaded());
  // The refusal comes before the question about unsaved changes, so no prompt appears even though
  // the theme is modified.
  EXPECT_TRUE(Prompts().empty());
  // Released again so that the window can be closed after the test.
  m_window.SetBusy(false);
}

// The report names the statement that failed; what was done before stays done, the window and
// the changes stay.
TEST_F(frmThemeTinctoriaSave, AFailedDescriptorWriteIsReportedAndLeavesTheCacheAlone) {
  Recolour(1, "habanner.gif");
  // Removed only once the theme is open, so that loading succeeds and the save is what fails.
  fs::remove(win::NativePath(Shared() + "\\harbour\\harbour.elm"));
  m_ui.AnswerMsgBox(forms::vbYes);
  // The Yes lets the overwrite go ahead; the OK dismisses the failure report.
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmdSave.UserClick();
  ASSERT_TRUE(m_window.IsLoaded());
  // The overwrite warning was the first prompt, so the report is looked for at the end.
  EXPECT_EQ(Prompts().back(), kSaveFailed);
  EXPECT_EQ(m_ui.MessageBoxes().back().request.icon, forms::vbCritical);
  EXPECT_EQ(m_window.lblStatus.Caption(), "Theme save operation failed");
  EXPECT_TRUE(m_window.ThemeModified);
  EXPECT_FALSE(m_window.Busy);
  EXPECT_EQ(ReadFile(CacheFile(m_banner)), m_original) << "the history's source is untouched";
  // The 17 belongs to the text compared, as 13 does in the upload test below, so renumbering the
  // statements of SaveTheme means changing both tests.
  EXPECT_EQ(CountLog("Error 35 (File not found: " + Shared() +
                     "\\harbour\\harbour.elm) occured on line 17 in "
                     "function SaveTheme"),
            1);
  EXPECT_EQ(CountLog("Theme saved."), 0);
}

TEST_F(frmThemeTinctoriaSave, AFailedUploadIsReportedAndTheNextSaveAsStillWorks) {
  // A folder where the banner would go makes its upload fail, after the .inf was renamed.
  fs::create_directories(win::NativePath(WebFile("_themes")) / "harbour2" / "habanner.gif");
  Recolour(1, "habanner.gif");
  PlaySaveAs("harbour2", "Harbour 2", true);
  // One OK is enough, as Save As raises no overwrite warning.
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmdSaveAs.UserClick();
  ASSERT_TRUE(m_window.IsLoaded());
  EXPECT_EQ(Prompts(), std::vector<std::string>{kSaveFailed});
  bool reported = false;
  // Only the beginning and the end of the line are compared, which leaves the error's number and
  // text open.
  for (const std::string& line : TakeLog())
    reported |= line.starts_with("Error ") && line.ends_with(" occured on line 13 in function SaveTheme");
  EXPECT_TRUE(reported);
  EXPECT_TRUE(m_window.ThemeModified);

  // Takes another name, because the folder blocking "harbour2" is still in the web. The window
  // kept its changes, so the save needs no new recolouring.
  PlaySaveAs("harbour3", "Harbour 3", true);
  m_window.cmdSaveAs.UserClick();
  ASSERT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(modThemeFiles::ReadThemeTitle(User() + "\\harbour3\\harbour3.inf"), "Harbour 3");
  EXPECT_EQ(Packed(User(), "harbour3", m_banner), m_recoloured);
  EXPECT_EQ(WebTheme(), "harbour3");
}

TEST_F(frmThemeTinctoriaSave, AWebThemeFolderThatCannotBeMadeIsAFailure) {
  // A plain file already has the name the theme's folder needs, so the folder can't be created.
  test_support::WriteNativeFile(win::NativePath(WebFile("_themes")) / "harbour2", "a file in the way");
  Recolour(1, "habanner.gif");
  PlaySaveAs("harbour2", "Harbour 2", true);
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmdSaveAs.UserClick();
  ASSERT_TRUE(m_window.IsLoaded()) << "the work is kept";
  // The save notices this itself and names the cause, in place of the general report.
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Unable to locate/create theme folder on the web."});
  EXPECT_EQ(m_window.lblStatus.Caption(), "Theme save operation failed");
  EXPECT_TRUE(m_window.ThemeModified);
  EXPECT_EQ(CountLog("Theme saved."), 0);
  EXPECT_EQ(WebTheme(), "harbour");
}

TEST_F(frmThemeTinctoriaSave, ThemeFreshFailingOnlyAddsANotice) {
  // This time the obstacle is in the user's themes folder and not in the web, so only the local
  // copy of the new theme is hindered.
  test_support::WriteNativeFile(win::NativePath(User()) / "harbour2", "a file in the way");
  Recolour(1, "habanner.gif");
  PlaySaveAs("harbour2", "Harbour 2", true);
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmdSaveAs.UserClick();
  // The save counts as done: the window closes, and the prompt is a notice with an information
  // icon.
  ASSERT_FALSE(m_window.IsLoaded());
  EXPECT_EQ(Prompts(), std::vector<std::string>{
                           "New theme was added to the active web but could not be downloaded automatically."});
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbInformation);
  EXPECT_EQ(WebTheme(), "harbour2");
  EXPECT_EQ(ReadFile(WebFile("_themes\\harbour2\\" + m_banner)), m_recoloured);
}

// `removedValue` is a registry value's name in two of the rows. In the third, "theme" is a marker
// on which the test deletes the source theme's folder instead.
struct FolderFailure {
  const char* name;
  const char* removedValue;  // the registry value that goes
  const char* message;
};

// Joins the save helpers with GoogleTest's parameter interface, so the cases can use Recolour and
// GetParam together.
class frmThemeTinctoriaSaveFolders : public frmThemeTinctoriaSave, public testing::WithParamInterface<FolderFailure> {};

TEST_P(frmThemeTinctoriaSaveFolders, AreToldWithoutTheFailureReport) {
  // Has to come first: opening and recolouring work with everything in place, and the lookup then
  // fails during the save.
  Recolour(1, "habanner.gif");
  const std::string what = GetParam().removedValue;
  if (what == "theme") {
    win::DeleteFolder(Shared() + "\\harbour");
  } else {
    // CommonFilesDir is kept for the whole machine, Themes for the current user, so the hive and
    // the key's path are chosen together.
    const bool shared = what == "CommonFilesDir";
    win::HKEY key = 0;
    ASSERT_EQ(win::RegOpenKeyA(shared ? win::HKEY_LOCAL_MACHINE : win::HKEY_CURRENT_USER,
                               shared ? "Software\\Microsoft\\Windows\\CurrentVersion"
                                      : "Software\\Microsoft\\Office\\11.0\\Common\\General",
                               &key),
              win::ERROR_SUCCESS);
    EXPECT_EQ(win::RegDeleteValueA(key, what.c_str()), win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }
  // Only an OK is queued. The list of prompts below holds the one message, so the folders are
  // looked up before the overwrite warning is shown.
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmdSave.UserClick();
  ASSERT_TRUE(m_window.IsLoaded());
  EXPECT_EQ(Prompts(), std::vector<std::string>{GetParam().message});
  EXPECT_FALSE(m_window.Busy);
  EXPECT_TRUE(m_window.ThemeModified);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, frmThemeTinctoriaSaveFolders,
    testing::Values(FolderFailure{"Shared", "CommonFilesDir", "Unable to determine global themes folder path."},
                    FolderFailure{"User", "Themes", "Unable to determine user themes folder path."},
                    FolderFailure{"Source", "theme", "Unable to locate source theme"}),
    [](const testing::TestParamInfo<FolderFailure>& param) { return std::string(param.param.name); });

}  // namespace
