/*
 * Carries the forms layer's calls to Qt widgets. A call naming a form or control is routed through
 * m_windows, the map from form to window that LoadForm fills and UnloadForm empties; a control is
 * reached through its parent form's window and then its binding. Calls for a form without a window
 * do nothing, so the model may report changes before loading or after unloading. Message boxes,
 * file dialogs, screen metrics and the pointer need no form and go straight to their helpers.
 */
#include "gui/qt_toolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "forms/tree_view.h"
#include "forms/web_browser.h"
#include "gui/control_binding.h"
#include "gui/cursors.h"
#include "gui/file_dialog.h"
#include "gui/form_window.h"
#include "gui/message_box.h"
#include "gui/qt_runtime.h"
#include "gui/tree_view_binding.h"
#include "gui/twips.h"
#include "gui/web_browser_binding.h"

namespace gui {

// The QApplication must exist before any widget or screen query, so it comes before the toolkit is
// installed and can be called.
QtToolkit::QtToolkit() {
  EnsureApplication();
  m_previous = forms::InstallToolkit(this);
}

// Windows go while this toolkit is still the installed one. An entry can be null, since a QPointer
// clears itself when its window is destroyed elsewhere.
QtToolkit::~QtToolkit() {
  for (auto& [form, window] : m_windows) {
    if (window) {
      window->Detach();
      delete window.data();
    }
  }
  forms::InstallToolkit(m_previous);
}

// Gives nullptr both for a form that was never loaded and for one whose window has since been
// destroyed.
FormWindow* QtToolkit::Find(const forms::Form& form) const {
  const auto found = m_windows.find(&form);
  return found == m_windows.end() ? nullptr : found->second.data();
}

QWidget* QtToolkit::WindowOf(const forms::Form& form) const { return Find(form); }

ControlBinding* QtToolkit::BindingOf(const forms::Control& control) const {
  FormWindow* window = Find(control.Parent());
  return window ? window->BindingOf(control) : nullptr;
}

QWidget* QtToolkit::WidgetOf(const forms::Control& control) const {
  const ControlBinding* binding = BindingOf(control);
  return binding ? binding->Widget() : nullptr;
}

void QtToolkit::LoadForm(forms::Form& form) {
  if (Find(form)) return;
  auto* window = new FormWindow(form, GetScreen().twipsPerPixelX);
  // Entered in the map before Build, so that a call made while the controls are being built
  // already finds the window.
  m_windows[&form] = window;
  window->Build();
}

void QtToolkit::UnloadForm(forms::Form& form) {
  const auto found = m_windows.find(&form);
  if (found == m_windows.end()) return;
  // The window is detached from the form but not deleted here; once its entry is erased, later
  // calls for the form find nothing.
  if (FormWindow* window = found->second) window->Detach();
  m_windows.erase(found);
  // The capture is a plain pointer, so it must not outlive the form that holds the control.
  if (m_capture && &m_capture->Parent() == &form) m_capture = nullptr;
}

void QtToolkit::ShowForm(forms::Form& form) {
  if (FormWindow* window = Find(form)) window->ShowModeless();
}

void QtToolkit::RunModal(forms::Form& form) {
  if (FormWindow* window = Find(form)) window->RunModal();
}

// The window stays in the map, so ShowForm or RunModal can bring the same one back.
void QtToolkit::HideForm(forms::Form& form) {
  if (FormWindow* window = Find(form)) {
    window->EndModal();
    window->hide();
  }
}

void QtToolkit::FormChanged(forms::Form& form, forms::FormProperty property) {
  if (FormWindow* window = Find(form)) window->Apply(property);
}

void QtToolkit::ControlChanged(forms::Control& control, forms::Property property, int index) {
  if (ControlBinding* binding = BindingOf(control)) binding->Apply(property, index);
}

void QtToolkit::Repaint(forms::Form& form, forms::Control* control) {
  FormWindow* window = Find(form);
  if (!window) return;
  QWidget* widget = control ? window->WidgetOf(*control) : window;
  // repaint() draws before it returns, where update() would wait for the event loop.
  if (widget) widget->repaint();
}

void QtToolkit::Navigate(forms::WebBrowser& browser) {
  // The cast gives nullptr for a missing binding as well as for one of another type, so one test
  // covers both.
  if (auto* binding = dynamic_cast<WebBrowserBinding*>(BindingOf(browser))) binding->Navigate();
}

void QtToolkit::RefreshBrowser(forms::WebBrowser& browser, int level) {
  if (auto* binding = dynamic_cast<WebBrowserBinding*>(BindingOf(browser))) binding->Reload(level);
}

void QtToolkit::StartLabelEdit(forms::TreeView& view, forms::TreeNode& node) {
  if (auto* binding = dynamic_cast<TreeViewBinding*>(BindingOf(view))) binding->StartLabelEdit(node);
}

int QtToolkit::ShowMessageBox(const forms::MessageBoxRequest& request) { return RunMessageBox(request, nullptr); }

forms::FileDialogAnswer QtToolkit::ShowFileDialog(const forms::FileDialogRequest& request) {
  return RunFileDialog(request, nullptr);
}

forms::ScreenMetrics QtToolkit::GetScreen() const {
  forms::ScreenMetrics metrics;
  const int twipsPerPixel = TwipsPerPixel();
  metrics.twipsPerPixelX = twipsPerPixel;
  metrics.twipsPerPixelY = twipsPerPixel;
  // Without a primary screen the two sizes keep their initial values. With one, 1920 pixels at 15
  // twips each give 28800 twips.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    metrics.widthTwips = PixelsToTwips(screen->geometry().width(), twipsPerPixel);
    metrics.heightTwips = PixelsToTwips(screen->geometry().height(), twipsPerPixel);
  }
  return metrics;
}

// The window manager's frame is known only once a window is on the screen, after its stored
// placement was applied; Windows' frame is the same before and after.
forms::FrameInsets QtToolkit::FrameOf(const forms::Form& form) const {
  return forms::WindowsFrame(form.BorderStyle(), GetScreen());
}

void QtToolkit::SetScreenMousePointer(int pointer) { SetApplicationPointer(pointer); }

void QtToolkit::ProcessEvents() { QCoreApplication::processEvents(); }

// Qt grabs the mouse for the widget under a pressed button by itself and lets go on release;
// the system only releases and restores the capture around a dialog shown after a release, so
// the toolkit keeps the record without grabbing, which could otherwise outlive the button.
void QtToolkit::SetMouseCapture(forms::Control* control) { m_capture = control; }

}  // namespace gui
