// The theme window's start-up with the sample web, its failures, and its closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "com/server.h"
#include "shared/settings.h"
#include "theme_editor/frmJPEGQF.h"
#include "theme_window_fixture.h"
#include "win/files.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;
using frmThemeTinctoriaLoad = ThemeWindowTest;

// Whether `expected` appears in `lines` in this order, other lines between them allowed.
testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"";
    // Stepping past the match means that a line expected twice must also occur twice.
    ++at;
  }
  return testing::AssertionSuccess();
}

// Serves the log lines whose ending carries version or system details, where only the fixed
// beginning can be compared.
bool StartsWithAny(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); });
}

TEST_F(frmThemeTinctoriaLoad, ListsTheWebsCachedThemesOpensTheFirstAndTicksAllItsElements) {
  Show();
  const std::vector<std::string> log = TakeLog();
  // Only the order of these lines matters. The web's own theme is harbour, yet the first theme in
  // the list, dusk, is the one opened.
  EXPECT_TRUE(InOrder(log, {"==============================",
                            "TT started",
                            "Temp path: C:\\tmp\\",
                            std::string("FP Temp path: ") + kCache,
                            "Listing theme \"dusk\"...",
                            "Listing theme \"harbour\"...",
                            "Listing theme \"meadow\"...",
                            "Web theme: harbour",
                            "Changing theme combo selection to dusk...",
                            "Loading theme \"dusk\"",
                            "Theme loaded.",
                            "Generating theme preview...",
                            "Theme preview generated.",
                            "Selecting all theme elements...",
                            "All theme elements selected.",
                            "Loading color band image...",
                            "Showing color band image...",
                            "Loading colorizer for the band...",
                            "Setting colorizer properties...",
                            "TT loaded"}));
  EXPECT_TRUE(StartsWithAny(log, "Tinctoria version - 1."));
  EXPECT_TRUE(StartsWithAny(log, "OS info - "));
  EXPECT_TRUE(StartsWithAny(log, "FP ver: 6.0.2.5516 Lang(exe,UI,UIPrev,Inst): "));

  EXPECT_EQ(m_window.Caption(), "Theme Tinctoria");
  // The two combos run in parallel: the same index gives the display label in one and the theme's
  // lower-case name in the other.
  ASSERT_EQ(m_window.cmbThemeLabel.ListCount(), 3);
  EXPECT_EQ(m_window.cmbThemeLabel.List(1), "Harbour");
  EXPECT_EQ(m_window.cmbThemeName.List(1), "harbour");
  EXPECT_EQ(m_window.cmbThemeLabel.Text(), "Dusk");
  EXPECT_EQ(m_window.ThemeName, "dusk");
  EXPECT_EQ(m_window.CurrentThemeIndex, 0);
  EXPECT_EQ(m_window.WorkFolder, "C:\\tmp\\Tinctoria\\dusk");
  // Dusk gives 11 rows where Harbour gives 38, so the row count depends on the open theme and is
  // not the size of the key catalogue.
  ASSERT_EQ(m_window.RowCount(), 11);
  EXPECT_EQ(TickedKeys().size(), 11u);
  EXPECT_FALSE(m_window.ThemeModified);
  EXPECT_FALSE(m_window.cmdUndo.Enabled());
  EXPECT_FALSE(m_window.cmdRedo.Enabled());
  EXPECT_TRUE(m_ui.MessageBoxes().empty()) << "no shared-image notice for Select All";

  // Neutral is 100 % for brightness and saturation but 0 for hue, which is an offset and not a
  // factor.
  EXPECT_EQ(m_window.sldBrightness.Value(), 100);
  EXPECT_EQ(m_window.lblBVal.Caption(), "100 %");
  EXPECT_EQ(m_window.lblSVal.Caption(), "100 %");
  EXPECT_EQ(m_window.lblHVal.Caption(), "0");

  EXPECT_EQ(m_window.wbbImagePreview.LocationURL(), "C:\\tmp\\Tinctoria\\Theme.htm");
  EXPECT_EQ(m_window.wbbImagePreview.NavigationFlags(), 14);
  EXPECT_EQ(m_window.wbbImagePreview.NavigationCount(), 1);
  const std::string page = ReadFile("C:\\tmp\\Tinctoria\\Theme.htm");
  // The page lies one folder above the theme's working copy, so its image paths start with the
  // theme name. An element without a file keeps its #key# marker in the page.
  EXPECT_NE(page.find("src=\"dusk/dubanner.jpg\""), std::string::npos);
  EXPECT_NE(page.find("background=\"dusk/duback.jpg\""), std::string::npos);
  EXPECT_NE(page.find("#active/navbutton-vert-hovered#"), std::string::npos) << "dusk has no such file";

  // Both bands are written and shown; at neutral settings they look the same.
  EXPECT_TRUE(win::FileExists("C:\\tmp\\ColorBand.jpg"));
  EXPECT_TRUE(win::FileExists("C:\\tmp\\pColorBand.jpg"));
  ASSERT_TRUE(m_window.imgBand.Picture());
  ASSERT_TRUE(m_window.picBand.Picture());
  EXPECT_EQ(m_window.picBand.Picture()->width, 397);
}

TEST_F(frmThemeTinctoriaLoad, TheSplashAndTheQuickReferenceCardComeWhileTheirSettingsSaySo) {
  // Both flags have to be set before Show, since the two forms come up during loading.
  m_splash = true;
  m_quickReference = true;
  Show();
  EXPECT_EQ(m_ui.ModalForms(), (std::vector<std::string>{"frmAbout", "frmQuickReference"}));
  // The splash has switched itself off after one showing, while the quick reference card stays on
  // until its setting is changed.
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Splash", ""), "0");
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Logging", ""), "0");
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "QuickReference", ""), "1");
}

TEST_F(frmThemeTinctoriaLoad, AThemeMissingFromTheCacheIsNotOffered) {
  // The folder goes before Show because the theme list is built during loading. With dusk gone,
  // harbour moves up to index 0 and is opened instead.
  fs::remove_all(win::NativePath(std::string(kCache) + "dusk"));
  Show();
  ASSERT_EQ(m_window.cmbThemeLabel.ListCount(), 2);
  EXPECT_EQ(m_window.cmbThemeLabel.List(0), "Harbour");
  EXPECT_EQ(m_window.ThemeName, "harbour");
  EXPECT_EQ(m_window.RowCount(), 38);
}

TEST_F(frmThemeTinctoriaLoad, WithNoThemeOpenOnlyAboutHelpAndCloseAreLeft) {
  fs::remove_all(win::NativePath(kCache));
  // The answer is queued first, because the message box comes up inside Show.
  m_ui.AnswerMsgBox(forms::vbOK);
  Show();
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  const forms::MessageBoxRequest& box = m_ui.MessageBoxes()[0].request;
  EXPECT_EQ(box.prompt,
            "You must open one or more pages in FrontPage that use theme(s) you wish to edit. If you have already "
            "opened pages, you may have to save them to get the themes to appear in the list.");
  EXPECT_EQ(box.icon, forms::vbCritical);
  EXPECT_EQ(box.title, "Theme Tinctoria");
  const std::vector<std::string> log = TakeLog();
  EXPECT_TRUE(InOrder(log, {"No themes were opened by FP", "Error occured while loading TT"}));
  // The element type is spelled out because the addresses point to different control classes, from
  // which no common type can be deduced.
  for (const forms::Control* control : std::initializer_list<const forms::Control*>{
           &m_window.cmbThemeLabel, &m_window.lstImageNames, &m_window.cmdSelectAll, &m_window.cmdSelectNormal,
           &m_window.sldBrightness, &m_window.sldHue, &m_window.cmdUndo, &m_window.cmdRedo, &m_window.cmdReset,
           &m_window.cmdSave, &m_window.cmdSaveAs})
    EXPECT_FALSE(control->IsUsable()) << control->Name();
  // The preview is hidden, whereas the other controls are only checked for being unusable.
  EXPECT_FALSE(m_window.wbbImagePreview.Visible());
  EXPECT_TRUE(m_window.btnAbout.IsUsable());
  EXPECT_TRUE(m_window.btnHelp.IsUsable());
  EXPECT_TRUE(m_window.cmdCancel.IsUsable());
  // The window must still close after a failed load, and no question is asked because no theme was
  // changed.
  Close();
  EXPECT_FALSE(m_window.IsLoaded());
}

TEST_F(frmThemeTinctoriaLoad, WithoutTheColorizerTheLoadFailsWithError429sMessage) {
  // This has to come before Show, because the window needs the Colorizer while it loads.
  com::CallServerRegistration(TINCTORIA_COLORIZER, "the Colorizer", true);
  m_ui.AnswerMsgBox(forms::vbOK);
  Show();
  ASSERT_EQ(Prompts(), (std::vector<std::string>{"A required component of Tinctoria, Colorizer, cannot be "
                                                 "initialised.\r\nTinctoria product will not work."}));
  EXPECT_EQ(CountLog("Error occured while loading TT"), 1);
  EXPECT_FALSE(m_window.sldHue.IsUsable());
  EXPECT_FALSE(m_window.picBand.Picture()) << "no band without its Colorizer";
  EXPECT_TRUE(m_window.btnAbout.IsUsable());
}

TEST_F(frmThemeTinctoriaLoad, CloseStoresThePlacementRemovesTheWorkingCopiesAndBringsFrontPageBack) {
  Show();
  m_window.UserMove(600, 300);
  ASSERT_TRUE(fs::is_directory(win::NativePath("C:\\tmp\\Tinctoria\\dusk")));
  // Drops the lines of the loading, so that what is read after Close belongs to the closing.
  TakeLog();
  Close();
  EXPECT_FALSE(m_window.IsLoaded());
  // The whole Tinctoria folder goes, with the preview page in it, not just the folder of the open
  // theme.
  EXPECT_FALSE(fs::exists(win::NativePath("C:\\tmp\\Tinctoria")));
  EXPECT_EQ(TakeLog().back(), "Unloading TT");
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 1);
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "Left", ""), "600");
  EXPECT_EQ(modSharedCode::ReadSetting("Theme Tinctoria", "Window", "State", ""), "0");

  // The next opening comes back where this one was left.
  Show();
  // The position comes from the stored settings, so it survives the unloading between the two
  // openings.
  EXPECT_EQ(m_window.Left(), 600);
  EXPECT_EQ(m_window.Top(), 300);
}

TEST_F(frmThemeTinctoriaLoad, ABusyWindowRefusesToClose) {
  Show();
  m_window.SetBusy(true);
  EXPECT_EQ(m_window.MousePointer(), forms::vbHourglass);
  // Cancel and the window frame are two ways out, and a busy window has to block both.
  EXPECT_FALSE(m_window.cmdCancel.IsUsable());
  EXPECT_FALSE(m_window.lstImageNames.IsUsable());
  m_window.UserClose();
  EXPECT_TRUE(m_window.IsLoaded());
  m_window.SetBusy(false);
  EXPECT_TRUE(m_window.cmdCancel.IsUsable());
  EXPECT_EQ(m_window.MousePointer(), forms::vbDefault);
}

TEST_F(frmThemeTinctoriaLoad, ClosingAModifiedThemeAsksAndKeepsItUnlessTheAnswerIsNo) {
  Show();
  // All of Dusk's elements start ticked and some are JPEG images, so the drag brings up the
  // quality dialog, which needs its script beforehand.
  m_ui.PlayModal<frmJPEGQF>([](frmJPEGQF& dialog) { dialog.btnOK.UserClick(); });
  Drag(m_window.sldHue, 40);
  ASSERT_TRUE(m_window.ThemeModified);
  // Yes saves; declining the overwrite warning makes it a save that did not happen, so the
  // window stays.
  m_ui.AnswerMsgBox(forms::vbYes);
  // This second answer is for the overwrite warning; answers are used in the order in which they
  // were queued.
  m_ui.AnswerMsgBox(forms::vbNo);
  Close();
  EXPECT_TRUE(m_window.IsLoaded());
  m_ui.AnswerMsgBox(forms::vbCancel);
  Close();
  EXPECT_TRUE(m_window.IsLoaded());
  m_ui.AnswerMsgBox(forms::vbNo);
  Close();
  EXPECT_FALSE(m_window.IsLoaded());
  // The first Close shows two boxes, the question and the overwrite warning. The Cancel and No
  // rounds show one each, which makes four.
  ASSERT_EQ(m_ui.MessageBoxes().size(), 4u);
  const forms::MessageBoxRequest& question = m_ui.MessageBoxes()[0].request;
  EXPECT_EQ(question.prompt, "Theme \"Dusk\" modified.\nDo you wish to save the changes ?");
  EXPECT_EQ(question.buttons, forms::vbYesNoCancel);
  EXPECT_EQ(question.icon, forms::vbQuestion);
}

}  // namespace
