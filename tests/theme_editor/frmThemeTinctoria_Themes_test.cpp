// Switching between the web's themes, with the question when the open one was modified.

#include <gtest/gtest.h>

#include <filesystem>

#include "theme_window_fixture.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

// Harbour open and recoloured; meadow to switch to.
class frmThemeTinctoriaThemes : public ThemeWindowTest {
 protected:
  void ModifyHarbour() {
    Show();
    m_window.cmbThemeLabel.UserSelect(1);
    ASSERT_EQ(m_window.ThemeName, "harbour");
    m_window.cmdSelectNone.UserClick();
    m_window.lstImageNames.UserToggleCheck(0);
    Drag(m_window.sldHue, 90);
    m_window.lstImageNames.UserToggleCheck(1);
    ASSERT_TRUE(m_window.ThemeModified);
    ASSERT_TRUE(m_window.cmdUndo.Enabled());
    m_recoloured = ReadFile(WorkFile("habanner.gif"));
    TakeLog();
  }
  void ExpectHarbourKept() {
    EXPECT_EQ(m_window.ThemeName, "harbour");
    EXPECT_EQ(m_window.CurrentThemeIndex, 1);
    EXPECT_EQ(m_window.cmbThemeLabel.ListIndex(), 1);
    EXPECT_EQ(m_window.cmbThemeName.ListIndex(), 1);
    EXPECT_EQ(m_window.cmbThemeLabel.Text(), "Harbour");
    EXPECT_TRUE(m_window.ThemeModified);
    EXPECT_EQ(m_window.UndoHistory.StepCount(), 1);
    EXPECT_EQ(ReadFile(WorkFile("habanner.gif")), m_recoloured);
  }
  std::string m_recoloured;
};

TEST_F(frmThemeTinctoriaThemes, AnUnmodifiedThemeIsLeftWithoutAQuestion) {
  Show();
  m_window.cmbThemeLabel.UserSelect(2);
  EXPECT_EQ(m_window.ThemeName, "meadow");
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
  EXPECT_EQ(TickedKeys().size(), static_cast<std::size_t>(m_window.RowCount()));
  EXPECT_FALSE(fs::exists(win::NativePath("C:\\tmp\\Tinctoria\\dusk"))) << "the previous working copy goes";
  // Picking the theme already open does nothing.
  m_window.cmbThemeLabel.UserSelect(2);
  EXPECT_EQ(CountLog("Changing theme combo selection to meadow..."), 1);
}

TEST_F(frmThemeTinctoriaThemes, CancelKeepsTheModifiedThemeAndShowsItsLabelAgain) {
  ModifyHarbour();
  m_ui.AnswerMsgBox(forms::vbCancel);
  m_window.cmbThemeLabel.UserSelect(2);
  ASSERT_EQ(Prompts(), (std::vector<std::string>{"Theme \"Harbour\" modified.\nDo you wish to save the changes ?"}));
  ExpectHarbourKept();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"Changing theme combo selection to meadow...", "Earlier theme modified: harbour",
                                      "Theme change/save cancelled. Reverting combo selections..."}));
}

TEST_F(frmThemeTinctoriaThemes, YesWhenTheSaveFailsKeepsTheThemeAsCancelDoes) {
  ModifyHarbour();
  // The installed theme has lost its package, so its .elm cannot be rewritten.
  fs::remove(win::NativePath("C:\\Program Files\\Common Files\\Microsoft Shared\\Themes11\\harbour\\harbour.elm"));
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.AnswerMsgBox(forms::vbYes);  // the overwrite warning
  m_ui.AnswerMsgBox(forms::vbOK);   // the failure report
  m_window.cmbThemeLabel.UserSelect(0);
  ExpectHarbourKept();
  EXPECT_EQ(CountLog("Saving modified theme..."), 1);
  EXPECT_EQ(CountLog("Theme change/save cancelled. Reverting combo selections..."), 1);
}

TEST_F(frmThemeTinctoriaThemes, NoOpensTheOtherThemeAfresh) {
  ModifyHarbour();
  m_ui.AnswerMsgBox(forms::vbNo);
  m_window.cmbThemeLabel.UserSelect(2);
  EXPECT_EQ(m_window.ThemeName, "meadow");
  EXPECT_EQ(m_window.CurrentThemeIndex, 2);
  EXPECT_FALSE(m_window.ThemeModified);
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
  EXPECT_TRUE(m_window.RedoHistory.IsEmpty());
  EXPECT_FALSE(m_window.cmdUndo.Enabled());
  EXPECT_TRUE(m_window.NewStepPending);
  EXPECT_EQ(m_window.sldHue.Value(), 0);
}

// An opening that fails while reading used to leave the previous theme's histories against the
// new rows.
TEST_F(frmThemeTinctoriaThemes, AnOpeningThatFailsWhileReadingStartsWithoutThePreviousEdits) {
  // A stylesheet whose style element is only inside a comment gives the page no style sheet.
  test_support::WriteNativeFile(win::NativePath(std::string(kCache) + "meadow\\graph1.css"), "<!-- <style> -->");
  ModifyHarbour();
  m_ui.AnswerMsgBox(forms::vbNo);
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmbThemeLabel.UserSelect(2);
  ASSERT_EQ(m_ui.MessageBoxes().size(), 2u);
  EXPECT_TRUE(m_ui.MessageBoxes()[1].request.prompt.starts_with("Error occured while loading theme meadow\r\n"))
      << m_ui.MessageBoxes()[1].request.prompt;
  EXPECT_EQ(m_window.ThemeName, "meadow");
  EXPECT_FALSE(m_window.ThemeModified);
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
  EXPECT_TRUE(m_window.RedoHistory.IsEmpty());
  EXPECT_FALSE(m_window.cmdUndo.Enabled());
  EXPECT_FALSE(m_window.cmdRedo.Enabled());
}

TEST_F(frmThemeTinctoriaThemes, ACopyThatFailsLeavesNoRowsAndNoEdits) {
  ModifyHarbour();
  // FrontPage dropped the theme from its cache after the list was made.
  fs::remove_all(win::NativePath(std::string(kCache) + "meadow"));
  m_ui.AnswerMsgBox(forms::vbNo);
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.cmbThemeLabel.UserSelect(2);
  ASSERT_EQ(m_ui.MessageBoxes().size(), 2u);
  EXPECT_TRUE(m_ui.MessageBoxes()[1].request.prompt.starts_with("Error occured while retrieving theme files. \r\n"))
      << m_ui.MessageBoxes()[1].request.prompt;
  EXPECT_EQ(m_window.RowCount(), 0);
  EXPECT_FALSE(m_window.ThemeModified);
  EXPECT_TRUE(m_window.UndoHistory.IsEmpty());
}

}  // namespace
