/*
 * Checks the toolkit that connects forms to Qt: its installation as the current one, screen
 * measures, the life of windows and widgets, and focus, pointer and window state. Each test makes
 * its toolkit before its form, so that the form is shown through Qt and goes first. Where state
 * can change on either side, both directions are tried.
 */
#include "gui/qt_toolkit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <memory>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

class SmallForm : public forms::Form {
 public:
  SmallForm() : Form("frmSmall") {
    SetClientSize(3000, 1500);
    txtName.Move(120, 120, 2000, 285);
    txtOther.Move(120, 600, 2000, 285);
  }
  forms::TextBox txtName{*this, "txtName"};
  forms::TextBox txtOther{*this, "txtOther"};
};

TEST(QtToolkit, InstallsItselfAndPutsThePreviousToolkitBack) {
  forms::Toolkit* before = &forms::CurrentToolkit();
  {
    gui::QtToolkit toolkit;
    EXPECT_EQ(&forms::CurrentToolkit(), &toolkit);
  }
  EXPECT_EQ(&forms::CurrentToolkit(), before);
}

TEST(QtToolkit, TheScreenIsMeasuredInTwipsOfItsDpi) {
  gui::QtToolkit toolkit;
  const forms::ScreenMetrics screen = toolkit.GetScreen();
  const QRect pixels = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(screen.twipsPerPixelX, 15);  // the offscreen screen has 96 dots per inch
  EXPECT_EQ(screen.widthTwips, pixels.width() * 15);
  EXPECT_EQ(screen.heightTwips, pixels.height() * 15);
  EXPECT_EQ(forms::Screen::TwipsPerPixelX(), 15);
}

TEST(QtToolkit, AFormDestroyedWhileShownTakesItsWindowWithIt) {
  gui::QtToolkit toolkit;
  // QPointer turns null when its widget is deleted, so it can be tested after the form is gone.
  QPointer<QWidget> window;
  {
    SmallForm form;
    form.Show();
    window = toolkit.WindowOf(form);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
  }
  // No event loop runs here, so deletions put off with deleteLater have to be carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(window);
}

TEST(QtToolkit, AnUnloadedFormHasNoWidgetsAndItsNextWindowShowsTheControlsAsTheyAre) {
  gui::QtToolkit toolkit;
  SmallForm form;
  form.Show();
  ASSERT_NE(toolkit.WidgetOf(form.txtName), nullptr);
  form.Unload();
  EXPECT_EQ(toolkit.WindowOf(form), nullptr);
  EXPECT_EQ(toolkit.WidgetOf(form.txtName), nullptr);
  // Set while no widget exists: the model keeps the text and the next window is built from it.
  form.txtName.SetText("after");
  form.Show();
  EXPECT_EQ(qobject_cast<QLineEdit*>(toolkit.WidgetOf(form.txtName))->text(), "after");
}

TEST(QtToolkit, FocusGoesBothWays) {
  gui::QtToolkit toolkit;
  SmallForm form;
  form.Show();
  // A widget has focus only in the active window, and nothing activates one here by itself.
  QApplication::setActiveWindow(toolkit.WindowOf(form));
  form.txtOther.SetFocus();
  EXPECT_TRUE(toolkit.WidgetOf(form.txtOther)->hasFocus());
  // The other direction: Qt moves the focus and the form must learn of it.
  toolkit.WidgetOf(form.txtName)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form.ActiveControl(), &form.txtName);
}

TEST(QtToolkit, TheScreenPointerIsOneOverrideThatTheDefaultTakesAway) {
  gui::QtToolkit toolkit;
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // Qt stacks override cursors. If the second call pushed another one, the single return to the
  // default would leave one behind and the last check would fail.
  forms::Screen::SetMousePointer(forms::vbHourglass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  forms::Screen::SetMousePointer(forms::vbArrow);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  forms::Screen::SetMousePointer(forms::vbDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QtToolkit, WindowStatesGoBothWays) {
  gui::QtToolkit toolkit;
  SmallForm form;
  form.Show();
  QWidget* window = toolkit.WindowOf(form);
  form.SetWindowState(forms::vbMaximized);
  EXPECT_TRUE(window->isMaximized());
  // Restored from the Qt side; the form must follow, and the client size returns to 3000 x 1500
  // twips, 200 x 100 pixels.
  window->showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(form.WindowState(), forms::vbNormal);
  EXPECT_EQ(window->size(), QSize(200, 100));
}

}  // namespace
