/*
 * Keeps one control and its widget in step in both directions. Model changes enter through Apply,
 * which handles the shared properties itself and passes the rest to the kind's ApplyOwn while
 * m_applying is set. User input comes back through the event filter or a kind's own handlers, and
 * FromUser drops it if a push is under way. The window runs the actions that remain, so their
 * errors are caught there.
 */
#include "gui/control_binding.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "forms/form.h"
#include "gui/cursors.h"
#include "gui/form_window.h"
#include "gui/twips.h"

namespace gui {

// The window is the QObject parent and so deletes the binding; a null widget is valid and then
// gets no event filter.
ControlBinding::ControlBinding(forms::Control& control, QWidget* widget, FormWindow& window)
    : QObject(&window), m_control(control), m_widget(widget), m_window(window) {
  if (m_widget) {
    m_widget->setObjectName(QString::fromStdString(control.Name()));
    m_widget->installEventFilter(this);
  }
}

ControlBinding::~ControlBinding() = default;

void ControlBinding::ApplyAll() {
  using forms::Property;
  for (Property property : {Property::Geometry, Property::Visible, Property::Enabled, Property::ToolTipText,
                            Property::MousePointer, Property::Font}) {
    Apply(property, -1);
  }
  for (Property property : OwnProperties()) Apply(property, -1);
}

void ControlBinding::Apply(forms::Property property, int index) {
  if (!m_widget) return;
  const QSignalBlocker blocker(m_widget);
  // The rollback restores the earlier value rather than false, so an Apply nested in another does
  // not lift the guard early.
  const QScopedValueRollback<bool> applying(m_applying, true);
  switch (property) {
    case forms::Property::Geometry:
      ApplyGeometry();
      return;
    case forms::Property::Visible:
      // isHidden is the widget's own flag, whatever its ancestors do, so the test also holds
      // before the window is shown; equal values mean disagreement.
      if (m_widget->isHidden() == m_control.Visible()) m_widget->setVisible(m_control.Visible());
      return;
    case forms::Property::Enabled:
      m_widget->setEnabled(m_control.Enabled());
      return;
    case forms::Property::ToolTipText:
      m_widget->setToolTip(QString::fromStdString(m_control.ToolTipText()));
      return;
    case forms::Property::MousePointer:
      ApplyMousePointer(*m_widget, m_control.MousePointer(), m_control.GetMouseIcon());
      return;
    case forms::Property::Font:
      ApplyFont();
      return;
    default:
      ApplyOwn(property, index);
      return;
  }
}

void ControlBinding::ApplyGeometry() {
  const QRect rect =
      TwipsToRect(m_control.Left(), m_control.Top(), m_control.Width(), m_control.Height(), TwipsPerPixel());
  if (m_widget->geometry() != rect) m_widget->setGeometry(rect);
}

void ControlBinding::ApplyFont() {
  QFont font = m_widget->parentWidget() ? m_widget->parentWidget()->font() : QApplication::font();
  font.setBold(m_control.FontBold());
  font.setUnderline(m_control.FontUnderline());
  m_widget->setFont(font);
  // Starting from the parent's palette, not the widget's own, lets an earlier colour vanish when
  // ForeColor returns to 0.
  QPalette palette = m_widget->parentWidget() ? m_widget->parentWidget()->palette() : QApplication::palette();
  const unsigned bgr = m_control.ForeColor();
  // Black is VB's default text colour: keep the style's own, which also greys a disabled control.
  if (bgr != 0) {
    // Red is in the low byte: 0x0000FF gives QColor(255, 0, 0).
    const QColor color(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                       static_cast<int>((bgr >> 16) & 0xFF));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(group, role, color);
    }
  }
  m_widget->setPalette(palette);
}

void ControlBinding::FromUser(const std::function<void()>& action) {
  if (m_applying || !IsLive() || !m_control.IsUsable()) return;
  m_window.RunUserAction(action);
}

bool ControlBinding::IsLive() const { return !m_window.IsDetached(); }

int ControlBinding::TwipsPerPixel() const { return m_window.TwipsPerPixel(); }

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_widget && m_click && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A press dragged off the widget and released outside is no click.
    if (mouse->button() == Qt::LeftButton && m_widget->rect().contains(mouse->position().toPoint())) {
      FromUser(m_click);
      return true;  // a picture box inside a picture box: only the inner one is clicked
    }
  }
  // When the model itself moves the focus, the control is already the active one, so this test
  // stops the echo.
  if (watched == m_widget && event->type() == QEvent::FocusIn && IsLive() &&
      m_control.Parent().ActiveControl() != &m_control) {
    m_window.RunUserAction([this] { m_control.UserFocus(); });
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace gui
