#pragma once
// One control bound to its widget. The base applies what every control shares (geometry,
// Visible, Enabled, ToolTipText, MousePointer, font); each kind adds its own properties and
// turns its widget's signals into the control's User... calls.
//
// Pushes from the model update the widget with its signals blocked and only where the widget
// shows something else, so a push that echoes the user's own edit disturbs nothing. Calls into
// the model go through FromUser, which drops them once the form is unloaded (its widgets may
// still emit while Qt tears them down) or when the control cannot be reached by a person.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "forms/control.h"

namespace gui {

class FormWindow;

class ControlBinding : public QObject {
 public:
  ControlBinding(forms::Control& control, QWidget* widget, FormWindow& window);
  ~ControlBinding() override;

  forms::Control& GetControl() const { return m_control; }
  // nullptr for the controls without a widget (ImageList, CommonDialog).
  QWidget* Widget() const { return m_widget; }
  // Where the control's children go, with the control's own coordinates.
  virtual QWidget* ChildArea() const { return m_widget; }

  // Everything, as when the widget is new.
  void ApplyAll();
  void Apply(forms::Property property, int index);

 protected:
  // The kind's own properties; index as in Toolkit::ControlChanged.
  virtual void ApplyOwn(forms::Property property, int index) = 0;
  // The properties ApplyAll sends to ApplyOwn, besides the shared ones.
  virtual std::vector<forms::Property> OwnProperties() const = 0;

  // Runs a user action on the model, unless the form is gone or the control unreachable.
  void FromUser(const std::function<void()>& action);
  bool IsLive() const;
  // A left-button release inside the widget: VB's Click of a label or a picture.
  void OnWidgetClick(std::function<void()> click) { m_click = std::move(click); }
  FormWindow& Window() const { return m_window; }
  int TwipsPerPixel() const;

  // Focus-in and clicks; a kind that filters more events of its widget calls this for the rest.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyGeometry();
  void ApplyFont();

  forms::Control& m_control;
  QPointer<QWidget> m_widget;
  // Set while a push is applied: the widget's own parts (a list's scroll bar) are not blocked
  // with it, and what they emit then is no user's doing.
  bool m_applying = false;
  FormWindow& m_window;
  std::function<void()> m_click;
};

}  // namespace gui
