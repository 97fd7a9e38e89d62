// The preview page and the window's resize rules.

#include <gtest/gtest.h>

#include "theme_window_fixture.h"

namespace {

using frmThemeTinctoriaPreview = ThemeWindowTest;

// One table row: a suffix for the test name, a file name as a theme may hold it, and the whole
// address expected once the folder "harbour" is put in front of it.
struct AddressCase {
  const char* name;
  const char* fileName;
  const char* address;
};

class PreviewAddressTest : public testing::TestWithParam<AddressCase> {};

// PreviewAddress is called on the class itself, so these cases need neither a shown window nor
// files on disk.
TEST_P(PreviewAddressTest, NamesExactlyThatFileOfTheTheme) {
  EXPECT_EQ(frmThemeTinctoria::PreviewAddress("harbour", GetParam().fileName), GetParam().address);
}

// Characters with a meaning of their own in an address have to be escaped, the percent sign
// included: "100%.gif" becomes "100%25.gif". Either kind of slash comes out as a plain "/", since
// it parts folders and is no piece of a name. Text beyond ASCII is escaped byte by byte, so the
// two UTF-8 bytes C3 A9 give "%C3%A9".
INSTANTIATE_TEST_SUITE_P(FileNames, PreviewAddressTest,
                         testing::Values(AddressCase{"Plain", "habanner.gif", "harbour/habanner.gif"},
                                         AddressCase{"Blank", "my banner.gif", "harbour/my%20banner.gif"},
                                         AddressCase{"Hash", "no#1.gif", "harbour/no%231.gif"},
                                         AddressCase{"Percent", "100%.gif", "harbour/100%25.gif"},
                                         AddressCase{"Ampersand", "a&b.gif", "harbour/a%26b.gif"},
                                         AddressCase{"Quotes", "\"q'.gif", "harbour/%22q%27.gif"},
                                         AddressCase{"SubFolder", "images/a.gif", "harbour/images/a.gif"},
                                         AddressCase{"BackslashSubFolder", "images\\a.gif", "harbour/images/a.gif"},
                                         AddressCase{"NotAscii", "\xC3\xA9t\xC3\xA9.gif", "harbour/%C3%A9t%C3%A9.gif"}),
                         [](const testing::TestParamInfo<AddressCase>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each suffix must be unique within the suite.
                           return std::string(param.param.name);
                         });

TEST_F(frmThemeTinctoriaPreview, AThemeWithEveryElementLeavesNoPlaceholderAndUndoOnlyRefreshes) {
  Show();
  m_window.cmbThemeLabel.UserSelect(1);
  const std::string page = ReadFile("C:\\tmp\\Tinctoria\\Theme.htm");
  // A marker left in the page would mean an element that got no file of the theme put in its
  // place.
  EXPECT_EQ(page.find("#active/"), std::string::npos);
  EXPECT_EQ(page.find("#normal/"), std::string::npos);
  EXPECT_EQ(page.find("#global/"), std::string::npos);
  EXPECT_NE(page.find("<body background=\"harbour/hback.gif\">"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</html>\r\n\r\n"));

  Drag(m_window.sldHue, 45);
  // Changing the ticks while a slider is moved closes the step, which gives Undo something to take
  // back.
  m_window.cmdSelectNone.UserClick();
  const std::string afterPass = ReadFile("C:\\tmp\\Tinctoria\\Theme.htm");
  // Counted just before the undo, so that the refreshes of the drag don't enter the comparison
  // below.
  const int refreshes = m_window.wbbImagePreview.RefreshCount();
  m_window.cmdUndo.UserClick();
  EXPECT_EQ(ReadFile("C:\\tmp\\Tinctoria\\Theme.htm"), afterPass);
  EXPECT_EQ(m_window.wbbImagePreview.RefreshCount(), refreshes + 1);
  // The images change under unchanged names, so a lighter refresh could show the browser's cached
  // copies.
  EXPECT_EQ(m_window.wbbImagePreview.LastRefreshLevel(), forms::REFRESH_COMPLETELY);
  EXPECT_EQ(m_window.wbbImagePreview.NavigationCount(), 1) << "navigated once, at start";
}

using frmThemeTinctoriaLayout = ThemeWindowTest;

TEST_F(frmThemeTinctoriaLayout, TheLeftColumnKeepsItsWidthThePreviewStretchesAndTheRestFollowsTheBottom) {
  Show();
  // The design: client area 11715 x 10425.
  EXPECT_EQ(m_window.ScaleWidth(), 11715);
  // The menu frame hangs from the bottom edge: 10425 - 495 - 30 puts its top at 9900.
  EXPECT_EQ(m_window.frameMenu.Top(), 10425 - 495 - 30);
  EXPECT_EQ(m_window.framePreview.Width(), 11715 - 2985);

  // UserResize takes the outer size, so the frame is added to the client size wanted: 15000 + 60 +
  // 60 = 15120 wide and 12000 + 345 + 60 = 12405 high.
  const forms::FrameInsets frame{60, 345, 60, 60};
  m_window.UserResize(15000 + frame.left + frame.right, 12000 + frame.top + frame.bottom);
  ASSERT_EQ(m_window.ScaleWidth(), 15000);
  ASSERT_EQ(m_window.ScaleHeight(), 12000);
  // Heights in the left column are worked out from the bottom up: the controls' top is 12000 - 495
  // - 60 - 885 = 10560, which leaves 10440 for the list's frame and 10005 for the list.
  EXPECT_EQ(m_window.frameImageListControl.Top(), 12000 - 495 - 60 - 885);
  EXPECT_EQ(m_window.frameImageList.Height(), m_window.frameImageListControl.Top() - 60 - 60);
  EXPECT_EQ(m_window.lstImageNames.Height(), m_window.frameImageList.Height() - 435);
  EXPECT_EQ(m_window.frameMenu.Top(), 12000 - 495 - 30);
  EXPECT_EQ(m_window.lblStatus.Top(), 12000 - 435);
  // The preview takes what the frames below it leave: the menu's top of 11475 puts the process
  // frame at 9240, and the preview frame is then 9090 high.
  EXPECT_EQ(m_window.frameProcess.Top(), m_window.frameMenu.Top() - 2205 - 30);
  EXPECT_EQ(m_window.framePreview.Width(), 15000 - 2985);
  EXPECT_EQ(m_window.framePreview.Height(), m_window.frameProcess.Top() - 60 - 90);
  EXPECT_EQ(m_window.picPreview.Width(), m_window.framePreview.Width() - 60);
  EXPECT_EQ(m_window.picPreview.Height(), m_window.framePreview.Height() - 420);
  EXPECT_EQ(m_window.wbbImagePreview.Width(), m_window.picPreview.Width());
  EXPECT_EQ(m_window.wbbImagePreview.Height(), m_window.picPreview.Height());
  // These three don't depend on the window's size.
  EXPECT_EQ(m_window.frameImageList.Width(), 2925);
  EXPECT_EQ(m_window.frameProcess.Left(), 3000);
  EXPECT_EQ(m_window.frameMenu.Left(), 5700);

  // Narrower and lower than the minimum springs back to it.
  m_window.UserResize(9000, 4000);
  // The minimum is an outer size. Less the frame, 11820 x 6000 leaves a client area of 11700 x
  // 5595, slightly narrower than the design.
  EXPECT_EQ(m_window.Width(), 11820);
  EXPECT_EQ(m_window.Height(), 6000);
  // A size below zero is the danger in a low window, as the list's height is a remainder after
  // fixed deductions.
  EXPECT_GT(m_window.lstImageNames.Height(), 0);
  EXPECT_GE(m_window.frameImageListControl.Top(), 0);
}

TEST_F(frmThemeTinctoriaLayout, MaximisedOnASmallScreenItSaysSoAndReturnsToNormal) {
  // At 15 twips a pixel this screen is 9600 x 7200. The height would do for the minimum of 6000,
  // but the width falls short of 11820.
  m_ui.SetScreen({640 * 15, 480 * 15, 15, 15});
  Show();
  m_ui.AnswerMsgBox(forms::vbOK);
  m_window.UserSetWindowState(forms::vbMaximized);
  ASSERT_EQ(Prompts(), (std::vector<std::string>{"Minimum window size is more than the screen size.\r\nWindow cannot "
                                                 "be maximized."}));
  EXPECT_EQ(m_window.WindowState(), forms::vbNormal);
}

}  // namespace
