/*
 * Drives a small form through user resizes and state changes to check that the minimum size is
 * enforced from its resize event. The headless toolkit supplies the screen and records message
 * boxes, so it has to exist before the window.
 */
#include "shared/window_layout.h"

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/headless_toolkit.h"

namespace {

constexpr const char* kTool = "Image Tinctoria";

// A sizable window of 6000 x 4000 twips of client area whose minimum outer size is 6120 x 3000.
class Window : public forms::Form {
 public:
  Window() : Form("frmWindow") { SetClientSize(6000, 4000); }

 private:
  void Form_Resize() override { modSharedCode::EnforceMinimumSize(*this, 6120, 3000, kTool); }
};

TEST(EnforceMinimumSize, ASmallerWindowSpringsBackToTheMinimum) {
  forms::HeadlessToolkit ui;
  Window window;
  window.Load();
  window.UserResize(5000, 2000);
  EXPECT_EQ(window.Width(), 6120);
  EXPECT_EQ(window.Height(), 3000);
  // Each dimension is corrected by itself: 7000 is wide enough and stays, while 2500 is raised to
  // 3000.
  window.UserResize(7000, 2500);
  EXPECT_EQ(window.Width(), 7000);
  EXPECT_EQ(window.Height(), 3000);
  EXPECT_TRUE(ui.MessageBoxes().empty());
}

TEST(EnforceMinimumSize, MaximisingOnAScreenSmallerThanTheMinimumIsRefusedOnce) {
  forms::HeadlessToolkit ui;
  // 400 by 300 pixels at 15 twips each is 6000 by 4500, so the width alone falls short of the
  // minimum.
  ui.SetScreen({400 * 15, 300 * 15, 15, 15});
  Window window;
  window.Load();
  // The answer is queued first because the box opens during the state change.
  ui.AnswerMsgBox(forms::vbOK);
  window.UserSetWindowState(forms::vbMaximized);
  // Returning to the normal state resizes the window again, and that must not bring up a second
  // box.
  ASSERT_EQ(ui.MessageBoxes().size(), 1u);
  const forms::MessageBoxRequest& box = ui.MessageBoxes()[0].request;
  EXPECT_EQ(box.prompt, "Minimum window size is more than the screen size.\r\nWindow cannot be maximized.");
  EXPECT_EQ(box.title, kTool);
  EXPECT_EQ(box.icon, forms::vbCritical);
  EXPECT_EQ(window.WindowState(), forms::vbNormal);
  EXPECT_GE(window.Width(), 6120);
}

TEST(EnforceMinimumSize, AScreenLargeEnoughKeepsTheWindowMaximisedAndAMinimisedOneIsLeftAlone) {
  forms::HeadlessToolkit ui;
  Window window;
  window.Load();
  window.UserSetWindowState(forms::vbMaximized);
  EXPECT_EQ(window.WindowState(), forms::vbMaximized);
  window.UserSetWindowState(forms::vbMinimized);
  EXPECT_EQ(window.WindowState(), forms::vbMinimized);
  EXPECT_TRUE(ui.MessageBoxes().empty());
}

}  // namespace
