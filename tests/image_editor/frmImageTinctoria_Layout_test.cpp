// The window's resize rules: the minimum size, the image frame, the scroll bars and centring.

#include <gtest/gtest.h>

#include "frmImageTinctoria_fixture.h"

namespace {
using namespace image_editor_test;

using ImageWindowLayout = ImageWindowTest;

// The area of the frame the bars leave for the image.
int VisibleWidth(const frmImageTinctoria& window) { return window.picFrame.ScaleWidth() - window.vs.Width(); }
int VisibleHeight(const frmImageTinctoria& window) { return window.picFrame.ScaleHeight() - window.hs.Height(); }

// At 15 twips a pixel the 40 x 20 image measures 600 x 300, hence the half sizes 300 and 150 in
// the expected position.
TEST_F(ImageWindowLayout, ASmallImageIsCentredWithBothBarsDisabledButShown) {
  Put("C:\\Pics\\a.gif", Gif(40, 20));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\a.gif");
  EXPECT_EQ(window.picImage.Width(), 600);
  EXPECT_FALSE(window.hs.Enabled());
  EXPECT_FALSE(window.vs.Enabled());
  EXPECT_TRUE(window.hs.Visible());
  EXPECT_TRUE(window.vs.Visible());
  EXPECT_TRUE(window.picImage.Visible());
  EXPECT_EQ(window.picImage.Left(), VisibleWidth(window) / 2 - 300);
  EXPECT_EQ(window.picImage.Top(), VisibleHeight(window) / 2 - 150);
  // picHideIt starts where both bars end, so it fills the corner between them.
  EXPECT_EQ(window.picHideIt.Left(), window.hs.Width());
  EXPECT_EQ(window.picHideIt.Top(), window.vs.Height());
}

TEST_F(ImageWindowLayout, AWideImageScrollsAcrossAndIsCentredDown) {
  Put("C:\\Pics\\wide.gif", Gif(800, 20));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\wide.gif");
  EXPECT_TRUE(window.hs.Enabled());
  EXPECT_FALSE(window.vs.Enabled());
  EXPECT_EQ(window.picImage.Left(), 0);
  EXPECT_EQ(window.picImage.Top(), VisibleHeight(window) / 2 - 150);
  // 800 pixels are 12000 twips, and the bar's range is just the part that does not fit.
  EXPECT_EQ(window.hs.Max(), 12000 - VisibleWidth(window));
}

TEST_F(ImageWindowLayout, AnImageJustSmallerThanTheFrameCanBeScrolledToItsEdge) {
  frmImageTinctoria& window = Start();
  // The window starts before the file is made because the image width depends on the real frame.
  // The division rounds down to whole pixels: a frame 8655 wide gives 576 pixels, or 8640 twips.
  const int width = (window.picFrame.ScaleWidth() - 15) / 15;
  Put("C:\\Pics\\near.gif", Gif(width, 20));
  OpenFromDisk("C:\\Pics\\near.gif");
  // Without this overlap with the vertical bar the test would prove nothing, so it stops here if
  // the image fits.
  ASSERT_GT(window.picImage.Width(), VisibleWidth(window));
  ASSERT_TRUE(window.hs.Enabled());
  window.hs.UserScrollTo(window.hs.Max());
  window.hs.UserRelease();
  EXPECT_EQ(window.picImage.Left() + window.picImage.Width(), VisibleWidth(window));
}

TEST_F(ImageWindowLayout, AHugeImageIsScrolledToItsFarCorner) {
  // The image is 39000 x 34500 twips, so both sides exceed 32767, the limit checked for the bars
  // below.
  Put("C:\\Pics\\huge.gif", Gif(2600, 2300));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\huge.gif");
  EXPECT_EQ(window.Caption(), "Image Tinctoria - huge.gif (2600x2300)");
  ASSERT_TRUE(window.hs.Enabled());
  ASSERT_TRUE(window.vs.Enabled());
  EXPECT_LE(window.hs.Max(), 32767);
  EXPECT_LE(window.vs.Max(), 32767);
  window.hs.UserScrollTo(window.hs.Max());
  window.hs.UserRelease();
  window.vs.UserScrollTo(window.vs.Max());
  window.vs.UserRelease();
  // At the far end the image's right edge meets the right edge of the visible area, with no gap
  // and nothing left hidden.
  EXPECT_EQ(window.picImage.Left() + window.picImage.Width(), VisibleWidth(window));
  EXPECT_EQ(window.picImage.Top() + window.picImage.Height(), VisibleHeight(window));

  // Resizing keeps the image where the bars say, at the new size.
  window.UserResize(12000, 9000);
  // A larger window leaves less to scroll, so the bar ranges shrink and the image has to move to
  // stay at its far corner.
  EXPECT_EQ(window.picImage.Left() + window.picImage.Width(), VisibleWidth(window));
  EXPECT_EQ(window.picImage.Top() + window.picImage.Height(), VisibleHeight(window));
  // One line back pushes the bottom edge out of sight again, which shows that the bar still drives
  // the image after the resize.
  window.vs.UserLineTowardsMin();
  EXPECT_GT(window.picImage.Top() + window.picImage.Height(), VisibleHeight(window));
}

TEST_F(ImageWindowLayout, TheWindowSpringsBackToItsMinimumAndStretchesItsFrame) {
  frmImageTinctoria& window = Start();
  // Both sides are below the minimum, so each is put back to its own limit.
  window.UserResize(6000, 5000);
  EXPECT_EQ(window.Width(), 8865);
  EXPECT_EQ(window.Height(), 7320);
  window.UserResize(12000, 9000);
  // The two lower frames keep a fixed distance from the bottom edge, and picFrame takes the
  // remaining height: ScaleHeight less 2745, less 30.
  EXPECT_EQ(window.frameMenu.Top(), window.ScaleHeight() - 510);
  EXPECT_EQ(window.frameParameters.Top(), window.ScaleHeight() - 2745);
  EXPECT_EQ(window.picFrame.Width(), window.ScaleWidth() - 30);
  EXPECT_EQ(window.picFrame.Height(), window.frameParameters.Top() - 30);
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(ImageWindowLayout, MaximisingOnTooSmallAScreenIsRefusedOnce) {
  // The screen is 12000 x 7200 twips: wide enough for the minimum of 8865, but short of the 7320
  // needed in height. One side too small is enough for the refusal.
  m_ui.SetScreen({800 * 15, 480 * 15, 15, 15});
  frmImageTinctoria& window = Start();
  m_ui.AnswerMsgBox(forms::vbOK);
  window.UserSetWindowState(forms::vbMaximized);
  // Comparing the whole list also proves that the message came once, although the refusal itself
  // changes the window state back.
  EXPECT_EQ(Prompts(), std::vector<std::string>{
                           "Minimum window size is more than the screen size.\r\nWindow cannot be maximized."});
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.title, "Image Tinctoria");
  EXPECT_EQ(window.WindowState(), forms::vbNormal);
}

TEST_F(ImageWindowLayout, NothingIsLaidOutWhileMinimised) {
  frmImageTinctoria& window = Start();
  // The width is noted first, since minimising must neither change the frame nor set off the
  // minimum size rules.
  const int frameWidth = window.picFrame.Width();
  window.UserSetWindowState(forms::vbMinimized);
  EXPECT_EQ(window.picFrame.Width(), frameWidth);
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

}  // namespace
