// Ticks reach whole image groups, with the shared-image notice; the four bulk commands. Dusk's
// buttons and bullet are shared by its active and normal graphics.

#include <gtest/gtest.h>

#include "shared/frmPromptDuplicate.h"
#include "theme_window_fixture.h"

namespace {

using frmThemeTinctoriaSelection = ThemeWindowTest;

// Keys are written as the list's rows are addressed: the graphics set, a slash, then the element.
// Two rows belong to one group when their elements use the same image file.
constexpr const char* kActiveButton = "active/navbutton-vert-normal";  // duvbutton.gif, with the normal one
constexpr const char* kNormalButton = "normal/navbutton-vert-normal";
constexpr const char* kGlobal = "global/top-bar-button";  // duglobal.gif, a group of one

// Queues one answer to the shared-image notice. Call it before the click that raises the notice.
void AnswerNotice(forms::HeadlessToolkit& ui, bool dontShowAgain) {
  ui.PlayModal<frmPromptDuplicate>([dontShowAgain](frmPromptDuplicate& notice) {
    EXPECT_EQ(notice.Caption(), "Theme Tinctoria");
    EXPECT_TRUE(notice.imgInformation.Visible());
    if (dontShowAgain) notice.chkDontShowAgain.UserClick();
    notice.btnOK.UserClick();
  });
}

TEST_F(frmThemeTinctoriaSelection, ATickReachesItsWholeGroupAndSaysWhyUntilAskedNotTo) {
  Show();
  m_window.cmdSelectNone.UserClick();
  AnswerNotice(m_ui, false);
  // Only the active row is clicked, yet the normal row that uses the same duvbutton.gif must
  // follow, because one file can't be recoloured for one of them and not the other.
  m_window.lstImageNames.UserToggleCheck(Row(kActiveButton));
  EXPECT_EQ(TickedKeys(), (std::vector<std::string>{kActiveButton, kNormalButton}));
  EXPECT_EQ(m_ui.ModalForms().size(), 1u);
  EXPECT_TRUE(m_window.GroupPropagated);

  AnswerNotice(m_ui, true);
  // Works from the other member and in the other direction: unticking the normal row clears the
  // active one too, and raises the notice as well.
  m_window.lstImageNames.UserToggleCheck(Row(kNormalButton));
  EXPECT_TRUE(TickedKeys().empty());
  EXPECT_EQ(m_ui.ModalForms().size(), 2u);
  EXPECT_FALSE(m_window.ShowSharedNotice);

  // No answer is queued here. The group is still ticked as a whole, but the count of dialogs stays
  // at 2.
  m_window.lstImageNames.UserToggleCheck(Row(kActiveButton));
  EXPECT_EQ(TickedKeys().size(), 2u);
  EXPECT_EQ(m_ui.ModalForms().size(), 2u) << "asked not to show it again";
}

TEST_F(frmThemeTinctoriaSelection, AGroupOfOneAndTheBulkCommandsShowNoNotice) {
  Show();
  m_window.cmdSelectNone.UserClick();
  m_window.lstImageNames.UserToggleCheck(Row(kGlobal));
  EXPECT_EQ(TickedKeys(), (std::vector<std::string>{kGlobal}));
  m_window.cmdSelectAll.UserClick();
  EXPECT_EQ(TickedKeys().size(), 11u);
  m_window.cmdSelectNone.UserClick();
  EXPECT_TRUE(TickedKeys().empty());
  EXPECT_TRUE(m_ui.ModalForms().empty());
  // One line for each of the two clicks on Select None.
  EXPECT_EQ(CountLog("All theme elements deselected."), 2);
}

TEST_F(frmThemeTinctoriaSelection, SelectActiveAlsoTicksTheNormalRowsSharingAFileAndSaysSoOnce) {
  Show();
  m_window.cmdSelectNone.UserClick();
  AnswerNotice(m_ui, false);
  m_window.cmdSelectActive.UserClick();
  // Five active rows, then the three normal rows that share a file with one of them. Three groups
  // are affected, but the notice appears once for the command.
  EXPECT_EQ(TickedKeys(),
            (std::vector<std::string>{"active/nav-banner-image", kActiveButton, "active/navbutton-vert-pushed",
                                      "active/navbutton-horiz-normal", "active/list-image-1", kNormalButton,
                                      "normal/navbutton-horiz-normal", "normal/list-image-1"}));
  EXPECT_EQ(m_ui.ModalForms().size(), 1u);
  EXPECT_EQ(CountLog("Active theme elements selected."), 1);

  m_window.cmdSelectNone.UserClick();
  AnswerNotice(m_ui, false);
  m_window.cmdSelectNormal.UserClick();
  // Three of the seven are active rows drawn in by shared files, which leaves four normal rows.
  EXPECT_EQ(TickedKeys().size(), 7u) << "the normal rows and the active rows sharing their files";
  EXPECT_EQ(m_ui.ModalForms().size(), 2u);
}

TEST_F(frmThemeTinctoriaSelection, BulkCommandsKeepTheListScrolledAndItsCurrentRow) {
  Show();
  // The rows are ticked and unticked by code, which must move neither the scroll position nor the
  // current row.
  m_window.lstImageNames.UserScrollTo(4);
  m_window.lstImageNames.UserClickItem(7);
  m_window.cmdSelectNone.UserClick();
  m_window.cmdSelectAll.UserClick();
  EXPECT_EQ(m_window.lstImageNames.TopIndex(), 4);
  EXPECT_EQ(m_window.lstImageNames.ListIndex(), 7);
}

TEST_F(frmThemeTinctoriaSelection, ATickWithTheSlidersMovedCommitsTheStepAndKeepsTheImages) {
  Show();
  m_window.cmdSelectNone.UserClick();
  m_window.lstImageNames.UserToggleCheck(Row(kGlobal));
  Drag(m_window.sldBrightness, 120);
  const std::string recoloured = ReadFile(WorkFile("duglobal.gif"));
  // The expected image is made from the original in a single step: brightness at 120, the other
  // two values at rest.
  ASSERT_EQ(recoloured, Expected("duglobal.gif", {{120, 100, 0}}));
  // Changing the selection closes the step. The slider returns to 100 for the next one, while the
  // image keeps its 120.
  m_window.lstImageNames.UserToggleCheck(Row("global/background-image"));
  EXPECT_EQ(m_window.sldBrightness.Value(), 100);
  EXPECT_EQ(m_window.lblBVal.Caption(), "100 %");
  EXPECT_TRUE(m_window.cmdUndo.Enabled());
  // A step just committed is the newest one, so there is nothing to redo.
  EXPECT_FALSE(m_window.cmdRedo.Enabled());
  EXPECT_TRUE(m_window.NewStepPending);
  EXPECT_EQ(ReadFile(WorkFile("duglobal.gif")), recoloured);
}

}  // namespace
