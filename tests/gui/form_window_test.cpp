/*
 * Drives forms through real Qt windows and checks that model and window stay in step: modal loops,
 * closing, keys, errors, resizing and properties. Both dialogs of the fixture write what happens
 * to them into one shared event list, so a test can compare the order of events across forms. A
 * modal Show blocks, so what the user does is registered with OnModal before Show is called and
 * runs inside the modal loop. Each such action has to end the dialog, or Show would not return.
 */
#include "gui/form_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"
#include "win/vb_error.h"

namespace {

using Events = std::vector<std::string>;

// A small dialog whose buttons hide it, unload it or open a second modal dialog over it.
class Dialog : public forms::Form {
 public:
  // The name also serves as the caption and as the prefix of each logged event, as in "frmOuter
  // Load". The event list is kept by reference and must outlive the dialog.
  explicit Dialog(std::string name, Events& events) : Form(name), m_events(events) {
    SetCaption(name);
    SetClientSize(4860, 2000);
    cmdOK.Move(3600, 1500, 1095, 375);
    cmdOK.SetCaption("OK");
    cmdOK.SetDefault(true);
    // Hide ends a modal Show but leaves the form loaded, so no QueryUnload or Unload is logged;
    // Cancel below unloads it instead.
    cmdOK.OnClick = [this] { Log("OK"), Hide(); };
    cmdCancel.Move(2400, 1500, 1095, 375);
    cmdCancel.SetCaption("Cancel");
    cmdCancel.SetCancel(true);
    cmdCancel.OnClick = [this] { Log("Cancel"), Unload(); };
    cmdInner.Move(120, 1500, 1095, 375);
    cmdInner.SetCaption("More");
    cmdInner.OnClick = [this] {
      Log("More");
      // The modal Show returns only when the inner form has ended, so "More done" is logged after
      // all the inner form's events. With no inner form the two entries follow each other
      // directly.
      if (inner) inner->Show(forms::vbModal);
      Log("More done");
    };
    cmdFail.Move(1260, 1500, 1095, 375);
    cmdFail.SetCaption("Fail");
    // The error leaves the handler uncaught on purpose: the code that raised the click has to turn
    // it into a message box.
    cmdFail.OnClick = [] { throw win::VbError(win::vbErrCantCreateObject); };
  }

  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::CommandButton cmdInner{*this, "cmdInner"};
  forms::CommandButton cmdFail{*this, "cmdFail"};
  // Not owned. The test that nests dialogs sets it before the outer form is shown.
  Dialog* inner = nullptr;
  bool refuseToClose = false;

 protected:
  void Form_Load() override { Log("Load"); }
  // The scale size is in twips, so a window 400 pixels wide is logged as 6000.
  void Form_Resize() override { Log("Resize " + std::to_string(ScaleWidth()) + "x" + std::to_string(ScaleHeight())); }
  void Form_Paint() override { Log("Paint"); }
  // Logged before the answer is given, so a refused close leaves an entry too. Setting cancel to
  // true keeps the form loaded.
  void Form_QueryUnload(bool& cancel, int mode) override {
    Log("QueryUnload " + std::to_string(mode));
    cancel = refuseToClose;
  }
  void Form_Unload(bool&) override { Log("Unload"); }

 private:
  void Log(const std::string& what) { m_events.push_back(Name() + " " + what); }
  Events& m_events;
};

QPushButton* ButtonOf(QWidget& window, const char* name) { return qt_test::Find<QPushButton>(window, name); }

// A person acts on a window they can see: once it has been painted.
void AwaitPaint(const Events& events, const std::string& form) {
  // Clicking before the first paint would let the "Paint" entry come late or not at all, and the
  // exact event lists below would no longer match. A timeout ends only this helper, not the action
  // that called it.
  ASSERT_TRUE(qt_test::WaitUntil([&] { return std::count(events.begin(), events.end(), form + " Paint") > 0; }));
}

class FormWindowTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the toolkit is in place before the
  // forms exist and goes after them, and the event list outlives the dialogs that refer to it.
  gui::QtToolkit m_toolkit;
  Events m_events;
  Dialog m_outer{"frmOuter", m_events};
  Dialog m_inner{"frmInner", m_events};
};

TEST_F(FormWindowTest, ModalShowReturnsWhenTheFormHidesItself) {
  qt_test::OnModal([&](QWidget& window) {
    AwaitPaint(m_events, "frmOuter");
    ButtonOf(window, "cmdOK")->click();
  });
  m_outer.Show(forms::vbModal);
  EXPECT_FALSE(m_outer.Visible());
  EXPECT_TRUE(m_outer.IsLoaded());
  // A hidden form keeps its window; only unloading takes the window away, as the next test shows.
  ASSERT_NE(m_toolkit.WindowOf(m_outer), nullptr);
  EXPECT_FALSE(m_toolkit.WindowOf(m_outer)->isVisible());
  EXPECT_EQ(m_events, (Events{"frmOuter Load", "frmOuter Resize 4860x2000", "frmOuter Paint", "frmOuter OK"}));
}

TEST_F(FormWindowTest, ModalShowReturnsWhenTheFormUnloadsAndItsWindowGoes) {
  qt_test::OnModal([](QWidget& window) { ButtonOf(window, "cmdCancel")->click(); });
  m_outer.Show(forms::vbModal);
  EXPECT_FALSE(m_outer.IsLoaded());
  EXPECT_EQ(m_toolkit.WindowOf(m_outer), nullptr);
  EXPECT_EQ(m_events.back(), "frmOuter Unload");
}

TEST_F(FormWindowTest, NestedModalFormsEndInnermostFirstAndTheOuterBlocksMeanwhile) {
  m_outer.inner = &m_inner;
  bool outerBlocked = false;
  qt_test::OnModal([&](QWidget& outer) {
    AwaitPaint(m_events, "frmOuter");
    // The handler for the inner dialog has to be registered before cmdInner is clicked, because
    // that click does not return until the inner dialog has ended.
    qt_test::OnModal([&](QWidget& inner) {
      AwaitPaint(m_events, "frmInner");
      // Either sign of blocking is accepted: the outer window disabled, or the inner one being the
      // active modal widget.
      outerBlocked = !outer.isEnabled() || QApplication::activeModalWidget() == &inner;
      // Behind the inner dialog the outer one takes no clicks.
      ButtonOf(outer, "cmdOK")->click();
      ButtonOf(inner, "cmdOK")->click();
      // The inner click only starts the end of the inner dialog. The outer OK waits until the
      // outer window is the active modal one again, so it is pressed after the nested Show has
      // unwound.
      qt_test::WhenReady([&] { return QApplication::activeModalWidget() == &outer; },
                         [&] { ButtonOf(outer, "cmdOK")->click(); });
    });
    ButtonOf(outer, "cmdInner")->click();
  });
  m_outer.Show(forms::vbModal);
  EXPECT_TRUE(outerBlocked);
  // "frmOuter OK" stands here once, at the end. Had the click made behind the inner dialog got
  // through, there would be an earlier one.
  const Events expected{"frmOuter Load",      "frmOuter Resize 4860x2000",
                        "frmOuter Paint",     "frmOuter More",
                        "frmInner Load",      "frmInner Resize 4860x2000",
                        "frmInner Paint",     "frmInner OK",
                        "frmOuter More done", "frmOuter OK"};
  EXPECT_EQ(m_events, expected);
}

TEST_F(FormWindowTest, TheCloseBoxAsksQueryUnloadWhichMayKeepTheFormOpen) {
  m_outer.refuseToClose = true;
  qt_test::OnModal([&](QWidget& window) {
    // The first close is refused, so the window must still be visible once pending events have
    // run. The second, with the refusal lifted, ends the modal Show.
    window.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    m_outer.refuseToClose = false;
    window.close();
  });
  m_outer.Show(forms::vbModal);
  EXPECT_FALSE(m_outer.IsLoaded());
  // Only the last three entries matter: the refused question, the accepted one and the unload.
  // Mode 0 is what a close from the window itself reports.
  const Events tail(m_events.end() - 3, m_events.end());
  EXPECT_EQ(tail, (Events{"frmOuter QueryUnload 0", "frmOuter QueryUnload 0", "frmOuter Unload"}));
}

TEST_F(FormWindowTest, EnterAndEscapePressTheDefaultAndCancelButtons) {
  // The keys go to the window, not to a button. Return presses OK, which only hides the form, so
  // the same loaded form can be shown again for Escape, which presses Cancel and unloads it.
  qt_test::OnModal([](QWidget& window) {
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
  });
  m_outer.Show(forms::vbModal);
  qt_test::OnModal([](QWidget& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  m_outer.Show(forms::vbModal);
  EXPECT_FALSE(m_outer.IsLoaded());
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "frmOuter OK"), 1);
  EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "frmOuter Cancel"), 1);
}

TEST_F(FormWindowTest, AnErrorLeftByAHandlerIsShownAndTheFormGoesOn) {
  qt_test::SeenMessageBox seen;
  qt_test::OnModal([&](QWidget& window) {
    // The answer is registered before the click because the message box blocks inside it. The OK
    // click that follows then proves the form still works after the error.
    qt_test::AnswerNextMessageBox("OK", &seen);
    ButtonOf(window, "cmdFail")->click();
    ButtonOf(window, "cmdOK")->click();
  });
  m_outer.Show(forms::vbModal);
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_TRUE(seen.text.startsWith("Run-time error '429':")) << seen.text.toStdString();
  EXPECT_EQ(m_events.back(), "frmOuter OK");
}

TEST_F(FormWindowTest, UserResizeReachesTheModelOnceAndCodeResizeNotAsAUserOne) {
  m_outer.SetBorderStyle(forms::vbSizable);
  m_outer.Show();
  QWidget* window = m_toolkit.WindowOf(m_outer);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->size(), QSize(324, 133));  // 4860 x 2000 twips at 15 twips a pixel
  // The first paint is waited for and the list cleared, so that what follows holds only the
  // effects of the resize.
  ASSERT_TRUE(qt_test::WaitUntil([&] { return m_events.back() == "frmOuter Paint"; }));
  m_events.clear();
  // 400 x 300 pixels at 15 twips each make 6000 x 4500.
  window->resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_events, (Events{"frmOuter Resize 6000x4500"}));
  m_events.clear();
  // 7500 x 3000 twips are 500 x 200 pixels. The window's own resize, caused by this call, must not
  // come back as a second event, so exactly one entry is expected.
  m_outer.SetClientSize(7500, 3000);
  QCoreApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(500, 200));
  EXPECT_EQ(m_events, (Events{"frmOuter Resize 7500x3000"}));
}

TEST_F(FormWindowTest, FormPropertiesReachTheWindow) {
  m_outer.Show();
  QWidget* window = m_toolkit.WindowOf(m_outer);
  ASSERT_NE(window, nullptr);
  m_outer.SetCaption("Image Tinctoria - logo.gif (120x60)");
  m_outer.SetMousePointer(forms::vbHourglass);
  m_outer.SetEnabled(false);
  EXPECT_EQ(window->windowTitle(), "Image Tinctoria - logo.gif (120x60)");
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  EXPECT_FALSE(window->isEnabled());
  m_outer.SetMousePointer(forms::vbDefault);
  m_outer.SetEnabled(true);
  EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(FormWindowTest, AFixedDialogCannotBeResizedAndHasNoMaximizeButton) {
  m_outer.SetBorderStyle(forms::vbFixedDialog);
  m_outer.SetMinMaxButtons(false, false);
  m_outer.Show();
  QWidget* window = m_toolkit.WindowOf(m_outer);
  ASSERT_NE(window, nullptr);
  // Equal minimum and maximum sizes are what stop the user from dragging the border.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

}  // namespace
