#pragma once
// The top-level widget of one loaded form; its client area is the form's. It holds the
// bindings of the form's controls, reports what the user does to the window (close box,
// resize, move, minimise and maximise, Enter and Escape) and runs the form's nested loop when
// it is shown modally.

#include <QEventLoop>
#include <QWidget>
#include <functional>
#include <memory>
#include <unordered_map>

#include "forms/form.h"

namespace gui {

class ControlBinding;

class FormWindow : public QWidget {
 public:
  FormWindow(forms::Form& form, int twipsPerPixel);
  ~FormWindow() override;

  forms::Form& GetForm() const { return m_form; }
  int TwipsPerPixel() const { return m_twipsPerPixel; }
  ControlBinding* BindingOf(const forms::Control& control) const;
  QWidget* WidgetOf(const forms::Control& control) const;

  // Builds a widget for every control of the form, containers before what they contain.
  void Build();
  void Apply(forms::FormProperty property);

  // Shows the window modally and returns when EndModal is called or the window is detached.
  void RunModal();
  void EndModal();
  void ShowModeless();

  // The form was unloaded: from now on nothing reaches the model, and the window goes at the
  // next turn of the event loop (it may be inside one of its own handlers right now).
  void Detach();
  bool IsDetached() const { return m_detached; }

  // Runs a user action on the model. An error that the system's handler let escape cannot
  // cross Qt's event loop: it is shown as VB shows an unhandled run-time error, and the
  // program goes on.
  void RunUserAction(const std::function<void()>& action);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowPlaced();
  void ApplyGeometry();
  void ApplyBorderStyle();
  void ApplyWindowState();

  forms::Form& m_form;
  int m_twipsPerPixel;
  std::unordered_map<const forms::Control*, ControlBinding*> m_bindings;  // children of this window
  QEventLoop* m_modalLoop = nullptr;
  bool m_detached = false;
  bool m_paintRaised = false;
  bool m_placed = false;
};

}  // namespace gui
