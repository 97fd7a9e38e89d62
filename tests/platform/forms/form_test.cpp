// A form's life as VB gives it: the order of its events, modal showing, unloading that can be
// cancelled, the design state coming back, geometry in twips around the toolkit's frame.

#include "forms/form.h"

#include <gtest/gtest.h>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;
using forms_test::TestWindow;
using Events = std::vector<std::string>;

// Show on a form not yet loaded loads it first. The second Show finds it loaded and visible, so
// the list of events stays at three.
TEST(FormTest, ShowLoadsThenResizesThenPaints) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.Show();
  EXPECT_EQ(window.events, (Events{"Load", "Resize", "Paint"}));
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_TRUE(window.Visible());
  window.Show();
  EXPECT_EQ(window.events.size(), 3u) << "showing a shown form again loads nothing";
}

TEST(FormTest, ModalShowReturnsWhenTheUserHidesTheForm) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.cmdOK.OnClick = [&] { window.Hide(); };
  // The script has to be queued before Show, because a modal Show returns only when the form is
  // hidden or unloaded. It runs while the form is up, and its click reaches Hide through the
  // handler above.
  ui.PlayModal<TestWindow>([](TestWindow& shown) {
    EXPECT_TRUE(shown.IsModal());
    shown.cmdOK.UserClick();
  });
  window.Show(forms::vbModal);
  EXPECT_FALSE(window.IsModal());
  EXPECT_FALSE(window.Visible());
  EXPECT_TRUE(window.IsLoaded()) << "Hide ends the modal show but keeps the form loaded";
  EXPECT_EQ(ui.ModalForms(), (Events{"frmTest"}));
}

// The number after QueryUnload says who asked: 0 is the user closing the window by its frame, 1 is
// a call to Unload in code. The second form is loaded but never shown, so it gets no Resize or
// Paint.
TEST(FormTest, UnloadModesTellTheFrameFromTheCode) {
  forms::HeadlessToolkit ui;
  TestWindow byFrame;
  ui.PlayModal<TestWindow>([](TestWindow& shown) { shown.UserClose(); });
  byFrame.Show(forms::vbModal);
  EXPECT_EQ(byFrame.events, (Events{"Load", "Resize", "Paint", "QueryUnload 0", "Unload"}));
  EXPECT_FALSE(byFrame.IsLoaded());

  TestWindow byCode;
  byCode.Load();
  EXPECT_TRUE(byCode.Unload());
  EXPECT_EQ(byCode.events, (Events{"Load", "QueryUnload 1", "Unload"}));
}

TEST(FormTest, CancelledQueryUnloadKeepsTheFormLoadedAndShown) {
  ShownWindow shown;
  shown.window.cancelQueryUnload = true;
  EXPECT_FALSE(shown.window.Unload());
  EXPECT_TRUE(shown.window.IsLoaded());
  EXPECT_TRUE(shown.window.Visible());
  // QueryUnload is the last event, so Unload was not raised after the refusal.
  EXPECT_EQ(shown.window.events.back(), "QueryUnload 1");
}

TEST(FormTest, FieldsSurviveUnloadWhileFormPropertiesReturnToDesign) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.SetCaption("Design caption");
  window.Load();
  window.SetCaption("Run time");
  window.SetMousePointer(forms::vbHourglass);
  window.Unload();
  EXPECT_EQ(window.Caption(), "Design caption");
  EXPECT_EQ(window.MousePointer(), forms::vbDefault);
  // Load, QueryUnload and Unload make three. The list is a plain field of the test window, so
  // unlike Caption and MousePointer it is not reset.
  EXPECT_EQ(window.events.size(), 3u) << "the derived class's own fields stay";
}

TEST(FormTest, ShowingAShownFormModallyIsError400) {
  ShownWindow shown;
  EXPECT_EQ(test_support::VbErrorOf([&] { shown.window.Show(forms::vbModal); }).number, 400);
}

// Width and Height include the frame, ScaleWidth does not. The form's client area starts at 6000
// by 4000 twips; setting Width to 9000 fixes the outer size, so the client area gets what the
// frame leaves. Without a border the two are equal.
TEST(FormTest, OuterSizeIsTheClientAreaPlusTheToolkitsFrame) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  const forms::FrameInsets frame = ui.FrameOf(window);
  EXPECT_EQ(window.Width(), 6000 + frame.left + frame.right);
  EXPECT_EQ(window.Height(), 4000 + frame.top + frame.bottom);
  window.SetWidth(9000);
  EXPECT_EQ(window.ScaleWidth(), 9000 - frame.left - frame.right);
  window.SetBorderStyle(forms::vbBSNone);
  EXPECT_EQ(window.Width(), window.ScaleWidth());
}

TEST(FormTest, ResizeFollowsEveryChangeOfTheClientAreaOnceLoaded) {
  ShownWindow shown;
  TestWindow& window = shown.window;
  // Drops the events of loading and showing, so that only the steps below are counted.
  window.events.clear();
  window.SetWidth(window.Width() + 150);
  window.SetLeft(300);  // moving is no resize
  // The size is unchanged, so no Resize follows. The three expected events come from the 150 twips
  // added by code, the 15 added by the user, and maximising.
  window.UserResize(window.Width(), window.Height());
  window.UserResize(window.Width() + 15, window.Height());
  window.SetWindowState(forms::vbMaximized);
  EXPECT_EQ(window.events, (Events{"Resize", "Resize", "Resize"}));
}

TEST(FormTest, AResizeHandlerCanEnforceAMinimumSize) {
  // The editor windows' rule: a handler that raises the size gets one nested resize, no loop.
  struct MinimumWindow : TestWindow {
    // SetWidth raises Resize again from inside the handler. The nested call finds the width at
    // 8000, no longer below the limit, and stops there. Dragging to 5000 therefore records two
    // events: one for 5000 and one for 8000.
    void Form_Resize() override {
      TestWindow::Form_Resize();
      if (Width() < 8000) SetWidth(8000);
    }
  };
  forms::HeadlessToolkit ui;
  MinimumWindow window;
  window.Show();
  window.events.clear();
  window.UserResize(5000, window.Height());
  EXPECT_EQ(window.Width(), 8000);
  EXPECT_EQ(window.events, (Events{"Resize", "Resize"}));
}

TEST(FormTest, AMaximisedWindowKeepsItsNormalRectangle) {
  forms::HeadlessToolkit ui;
  // A screen of 800 by 600 pixels at 15 twips to the pixel, which fixes the numbers used below.
  ui.SetScreen({800 * 15, 600 * 15, 15, 15});
  TestWindow window;
  window.Move(1500, 750, 4500, 3000);
  window.Show();
  window.SetWindowState(forms::vbMaximized);
  EXPECT_EQ(window.Width(), 800 * 15);
  // The normal rectangle is kept in pixels while the window is maximised: 1500 and 750 twips
  // become 100 and 50, and the size of 4500 by 3000 becomes 300 by 200.
  const forms::PixelRect normal = window.NormalRectPixels();
  EXPECT_EQ(normal.left, 100);
  EXPECT_EQ(normal.top, 50);
  EXPECT_EQ(normal.right - normal.left, 300);
  EXPECT_EQ(normal.bottom - normal.top, 200);
  window.SetWindowState(forms::vbNormal);
  // Going back to normal restores the width from before, not the 12000 twips of the screen.
  EXPECT_EQ(window.Width(), 4500);
}

TEST(FormTest, AMinimisedOrMaximisedWindowCannotBeMovedOrSized) {
  for (int state : {forms::vbMinimized, forms::vbMaximized}) {
    // A fresh window for each state, so that the second state does not start from the first.
    ShownWindow shown;
    shown.window.SetWindowState(state);
    EXPECT_EQ(test_support::VbErrorOf([&] { shown.window.SetWidth(5000); }).number, 384)
        << "no error in state " << state;
  }
}

TEST(FormTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  ShownWindow shown;
  Events pressed;
  shown.window.cmdOK.SetDefault(true);
  shown.window.cmdCancel.SetCancel(true);
  shown.window.cmdOK.OnClick = [&] { pressed.push_back("OK"); };
  shown.window.cmdCancel.OnClick = [&] { pressed.push_back("Cancel"); };
  shown.window.UserPressEnter();
  shown.window.UserPressEscape();
  // Enter and Escape typed into the text box go to the default and cancel buttons and not into its
  // text, which is still empty at the end.
  shown.window.txt.UserType("\r\x1b");
  shown.window.cmdOK.SetEnabled(false);
  // The default button is disabled by now, so this Enter presses nothing and the list ends with
  // four entries.
  shown.window.UserPressEnter();
  EXPECT_EQ(pressed, (Events{"OK", "Cancel", "OK", "Cancel"}));
  EXPECT_EQ(shown.window.txt.Text(), "");
}

TEST(FormTest, FocusFollowsTheUser) {
  ShownWindow shown;
  shown.window.txt.UserFocus();
  EXPECT_EQ(shown.window.ActiveControl(), &shown.window.txt);
}

using FormDeathTest = testing::Test;

// The owner is visible and enabled, so only the modal dialog in front can make the click fail. The
// click is made from the modal script because that runs while the dialog is up.
TEST(FormDeathTest, AFormBehindAModalOneCannotBeUsed) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow owner;
        TestWindow dialog;
        owner.Show();
        ui.PlayModal<TestWindow>([&](TestWindow&) { owner.cmdOK.UserClick(); });
        dialog.Show(forms::vbModal);
      },
      "behind a modal form");
}

}  // namespace
