/*
 * Mirrors one form in a top-level window and reports back what the user does to it. Build creates
 * the bindings and pushes the starting state; later changes arrive through Apply. The Qt event
 * handlers compare the window with the model first, so a change that came from the model is not
 * reported as the user's, and pass real ones through RunUserAction. Once m_detached is set the
 * handlers leave the model alone, while the window waits for its deferred deletion.
 */
#include "gui/form_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "forms/constants.h"
#include "forms/msg_box.h"
#include "forms/toolkit.h"
#include "gui/bindings.h"
#include "gui/control_binding.h"
#include "gui/cursors.h"
#include "gui/message_box.h"
#include "gui/twips.h"
#include "win/vb_error.h"

namespace gui {

namespace {

// VB's default face for forms is MS Sans Serif, 8 point, and the designs' twips sizes are made
// for its narrow letters. Without it, the condensed DejaVu Sans comes nearest to its widths.
constexpr int kFormFontPoints = 8;

// With neither face installed, only the size of the given font changes.
QFont FormFont(QFont face) {
  const QStringList installed = QFontDatabase::families();
  if (installed.contains(QStringLiteral("Microsoft Sans Serif"))) {
    face.setFamily(QStringLiteral("Microsoft Sans Serif"));
  } else if (installed.contains(QStringLiteral("DejaVu Sans"))) {
    face.setFamily(QStringLiteral("DejaVu Sans"));
    face.setStretch(QFont::Condensed);
  }
  face.setPointSize(kFormFontPoints);
  return face;
}

// Minimised is tested first because Qt can hold both flags at once, for a maximised window that
// was then minimised.
int VbWindowState(Qt::WindowStates states) {
  if (states & Qt::WindowMinimized) return forms::vbMinimized;
  if (states & Qt::WindowMaximized) return forms::vbMaximized;
  return forms::vbNormal;
}

void ShowRunTimeError(int number, const std::string& description) {
  std::fprintf(stderr, "tinctoria: run-time error %d: %s\n", number, description.c_str());
  forms::MessageBoxRequest request;
  request.prompt = "Run-time error '" + std::to_string(number) + "':\r\n\r\n" + description;
  request.title = forms::ApplicationTitle();
  request.icon = forms::vbCritical;
  RunMessageBox(request, nullptr);
}

}  // namespace

FormWindow::FormWindow(forms::Form& form, int twipsPerPixel) : m_form(form), m_twipsPerPixel(twipsPerPixel) {
  setObjectName(QString::fromStdString(form.Name()));
  // Closing must not delete the window: closeEvent leaves the decision to the model, and Detach
  // schedules the deletion.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(FormFont(font()));
}

FormWindow::~FormWindow() { m_detached = true; }

ControlBinding* FormWindow::BindingOf(const forms::Control& control) const {
  const auto found = m_bindings.find(&control);
  return found == m_bindings.end() ? nullptr : found->second;
}

// Gives nullptr both for a control without a binding and for a binding without a widget.
QWidget* FormWindow::WidgetOf(const forms::Control& control) const {
  const ControlBinding* binding = BindingOf(control);
  return binding ? binding->Widget() : nullptr;
}

void FormWindow::Build() {
  // A container may be declared after what it holds; build it first either way.
  std::function<ControlBinding*(forms::Control&)> build = [&](forms::Control& control) -> ControlBinding* {
    // A container built early for the sake of its child is met again by the loop below; this keeps
    // it from getting a second widget.
    if (ControlBinding* existing = BindingOf(control)) return existing;
    QWidget* parent = this;
    if (forms::Control* container = control.Container()) {
      ControlBinding* holder = build(*container);
      // Without a child area to hold it, the control is placed directly on the window.
      if (holder && holder->ChildArea()) parent = holder->ChildArea();
    }
    ControlBinding* binding = BindControl(control, parent, *this);
    m_bindings[&control] = binding;
    return binding;
  };
  for (forms::Control* control : m_form.Controls()) build(*control);
  // A second pass, so that every control has its binding before the first property is pushed.
  for (forms::Control* control : m_form.Controls()) m_bindings[control]->ApplyAll();
  for (forms::FormProperty property :
       {forms::FormProperty::Caption, forms::FormProperty::BorderStyle, forms::FormProperty::Geometry,
        forms::FormProperty::WindowState, forms::FormProperty::Enabled, forms::FormProperty::MousePointer}) {
    Apply(property);
  }
}

void FormWindow::Apply(forms::FormProperty property) {
  switch (property) {
    case forms::FormProperty::Caption:
      setWindowTitle(QString::fromStdString(m_form.Caption()));
      return;
    case forms::FormProperty::Geometry:
      ApplyGeometry();
      return;
    case forms::FormProperty::WindowState:
      ApplyWindowState();
      return;
    case forms::FormProperty::Visible:
      // Showing and hiding come through ShowForm, RunModal and HideForm.
      return;
    case forms::FormProperty::Enabled:
      setEnabled(m_form.Enabled());
      return;
    case forms::FormProperty::MousePointer:
      ApplyMousePointer(*this, m_form.MousePointer(), {});
      return;
    case forms::FormProperty::BorderStyle:
      ApplyBorderStyle();
      return;
    case forms::FormProperty::Focus:
      if (forms::Control* active = m_form.ActiveControl()) {
        // The binding's event filter sees the resulting focus-in but finds the control already
        // active, so nothing goes back to the model.
        if (QWidget* widget = WidgetOf(*active); widget && !widget->hasFocus()) widget->setFocus(Qt::OtherFocusReason);
      }
      return;
    case forms::FormProperty::ZOrder:
      raise();
      activateWindow();
      return;
  }
}

void FormWindow::ApplyGeometry() {
  // A minimised or maximised window keeps its size; ApplyWindowState calls this again, which
  // applies the model's size once the state is normal.
  if (m_form.WindowState() != forms::vbNormal) return;
  // The widget's size excludes the frame, hence the form's inner Scale sizes: at 15 twips per
  // pixel, a ScaleWidth of 4800 gives 320 pixels.
  const QSize client(TwipsToPixels(m_form.ScaleWidth(), m_twipsPerPixel),
                     TwipsToPixels(m_form.ScaleHeight(), m_twipsPerPixel));
  const bool fixed = m_form.BorderStyle() != forms::vbSizable;
  if (fixed) {
    setFixedSize(client);
  } else if (size() != client) {
    resize(client);
  }
  // The model's Left and Top are the outer corner, as QWidget::move takes it for a window.
  const QPoint corner(TwipsToPixels(m_form.Left(), m_twipsPerPixel), TwipsToPixels(m_form.Top(), m_twipsPerPixel));
  if (pos() != corner) move(corner);
}

void FormWindow::ApplyBorderStyle() {
  // CustomizeWindowHint turns off the default decorations, so only the buttons named here are
  // asked for.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  switch (m_form.BorderStyle()) {
    case forms::vbBSNone:
      flags = Qt::Window | Qt::FramelessWindowHint;
      break;
    case forms::vbFixedDialog:
      flags |= Qt::Dialog;
      break;
    default:
      break;
  }
  if (m_form.BorderStyle() != forms::vbBSNone) {
    if (m_form.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (m_form.MaxButton() && m_form.BorderStyle() == forms::vbSizable) flags |= Qt::WindowMaximizeButtonHint;
  }
  // Lifts the limits that setFixedSize left under an earlier fixed style; otherwise the window
  // would stay locked at that size.
  if (m_form.BorderStyle() == forms::vbSizable) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  // Compared first because setting the flags hides the window, which would flicker and clear
  // m_paintRaised for nothing.
  if (windowFlags() != flags) {
    const bool shown = isVisible();
    setWindowFlags(flags);  // hides the window
    if (shown) show();
  }
  ApplyGeometry();
}

void FormWindow::ApplyWindowState() {
  // Only the two size states are replaced; other bits, such as the active one, stay as they are.
  Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
  if (m_form.WindowState() == forms::vbMinimized) states |= Qt::WindowMinimized;
  if (m_form.WindowState() == forms::vbMaximized) states |= Qt::WindowMaximized;
  if (states != windowState()) setWindowState(states);
  ApplyGeometry();
}

void FormWindow::RunModal() {
  // Qt applies a change of modality only when the window is next shown, so a visible modeless
  // window is hidden first.
  if (isVisible() && !isModal()) hide();
  setWindowModality(Qt::ApplicationModal);
  ShowPlaced();
  // Placing the window runs model code, which may already have unloaded or hidden the form;
  // entering the loop then could leave nothing to end it.
  if (m_detached || !m_form.Visible()) return;
  // The window may be deleted while the loop runs, so the member is touched afterwards only if the
  // window still exists.
  QPointer<FormWindow> self(this);
  QEventLoop loop;
  // Points to a local of this call, so it must be cleared before returning.
  m_modalLoop = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (self) self->m_modalLoop = nullptr;
}

void FormWindow::ShowModeless() {
  if (isVisible() && isModal()) return;  // a modal show already running keeps its window
  setWindowModality(Qt::NonModal);
  ShowPlaced();
}

void FormWindow::ShowPlaced() {
  if (!m_placed) {
    // Set before the move is reported, so that a show started from that report does not place the
    // window again.
    m_placed = true;
    // A form that was never placed goes where Windows would put a new window: here, the
    // middle of the screen. The model then learns where it really is.
    if (m_form.Left() == 0 && m_form.Top() == 0) {
      if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
        // Reported by hand, since moveEvent ignores moves of a window that is not yet visible.
        RunUserAction([this] {
          m_form.UserMove(PixelsToTwips(pos().x(), m_twipsPerPixel), PixelsToTwips(pos().y(), m_twipsPerPixel));
        });
      }
    }
  }
  show();
  raise();
  activateWindow();
}

void FormWindow::EndModal() {
  if (m_modalLoop) m_modalLoop->quit();
}

void FormWindow::Detach() {
  // The flag comes first, so events caused by the steps below no longer reach the model. quit only
  // marks the loop as finished; RunModal goes on once the current handlers have returned.
  m_detached = true;
  EndModal();
  hide();
  deleteLater();
}

void FormWindow::RunUserAction(const std::function<void()>& action) {
  try {
    action();
  } catch (const win::VbError& error) {
    // A VB error keeps its own number; other standard exceptions are shown under vbErrAutomation
    // with their what() text.
    ShowRunTimeError(error.Number(), error.Description());
  } catch (const std::exception& error) {
    ShowRunTimeError(win::vbErrAutomation, error.what());
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: QueryUnload may cancel, and an unload comes back as UnloadForm.
  event->ignore();
  // An unreachable form swallows the request without telling the model.
  if (!m_detached && m_form.IsReachable()) RunUserAction([this] { m_form.UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_detached || !isVisible() || m_form.WindowState() != forms::vbNormal) return;
  const QSize model(TwipsToPixels(m_form.ScaleWidth(), m_twipsPerPixel),
                    TwipsToPixels(m_form.ScaleHeight(), m_twipsPerPixel));
  // Compared in pixels because the conversion drops the remainder: a model width of 4805 twips at
  // 15 per pixel is 320 pixels, which reads back as 4800 and would look like a user's resize.
  if (size() == model) return;
  const forms::FrameInsets frame = forms::CurrentToolkit().FrameOf(m_form);
  RunUserAction([this, frame] {
    // UserResize gets the outer size, so the frame is added in twips: 320 pixels at 15 make 4800,
    // and insets of 60 on each side make 4920.
    m_form.UserResize(PixelsToTwips(width(), m_twipsPerPixel) + frame.left + frame.right,
                      PixelsToTwips(height(), m_twipsPerPixel) + frame.top + frame.bottom);
  });
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (m_detached || !isVisible() || m_form.WindowState() != forms::vbNormal) return;
  // No insets here: pos() is already the outer corner, like the model's Left and Top.
  const QPoint model(TwipsToPixels(m_form.Left(), m_twipsPerPixel), TwipsToPixels(m_form.Top(), m_twipsPerPixel));
  if (pos() == model) return;
  RunUserAction([this] {
    m_form.UserMove(PixelsToTwips(pos().x(), m_twipsPerPixel), PixelsToTwips(pos().y(), m_twipsPerPixel));
  });
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || m_detached || !isVisible()) return;
  const int state = VbWindowState(windowState());
  // Equal states mean that ApplyWindowState caused the change, so there is nothing to report.
  if (state != m_form.WindowState()) RunUserAction([this, state] { m_form.UserSetWindowState(state); });
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (m_detached) return;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // As on Windows, Enter presses the button that has the focus, else the Default one.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        button->click();
      } else {
        RunUserAction([this] { m_form.UserPressEnter(); });
      }
      return;
    case Qt::Key_Escape:
      RunUserAction([this] { m_form.UserPressEscape(); });
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void FormWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (m_paintRaised || m_detached) return;
  // Set when the call is queued, not when it runs, so further paint events before the timer fires
  // do not queue another.
  m_paintRaised = true;
  // Form_Paint may show a modal form: not from inside a paint event.
  QTimer::singleShot(0, this, [this] {
    // Tested again because the form may have been unloaded since the timer was set; if the window
    // itself is gone, Qt drops the call.
    if (!m_detached) RunUserAction([this] { m_form.RaisePaint(); });
  });
}

void FormWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The next show raises Paint once more.
  m_paintRaised = false;
}

}  // namespace gui
