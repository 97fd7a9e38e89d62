#pragma once
// The forms layer's toolkit on Qt 6 Widgets: every loaded form is a FormWindow, every control a
// widget bound to it. Constructing one makes sure a QApplication runs and installs the toolkit;
// destroying it closes its windows and puts the previous toolkit back.

#include <QPointer>
#include <unordered_map>

#include "forms/toolkit.h"

class QWidget;

namespace gui {

class ControlBinding;
class FormWindow;

class QtToolkit : public forms::Toolkit {
 public:
  QtToolkit();
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  // The window of a loaded form and the widget of one of its controls; nullptr otherwise.
  QWidget* WindowOf(const forms::Form& form) const;
  QWidget* WidgetOf(const forms::Control& control) const;
  ControlBinding* BindingOf(const forms::Control& control) const;

  void LoadForm(forms::Form& form) override;
  void UnloadForm(forms::Form& form) override;
  void ShowForm(forms::Form& form) override;
  void RunModal(forms::Form& form) override;
  void HideForm(forms::Form& form) override;
  void FormChanged(forms::Form& form, forms::FormProperty property) override;
  void ControlChanged(forms::Control& control, forms::Property property, int index) override;
  void Repaint(forms::Form& form, forms::Control* control) override;
  void Navigate(forms::WebBrowser& browser) override;
  void RefreshBrowser(forms::WebBrowser& browser, int level) override;
  void StartLabelEdit(forms::TreeView& view, forms::TreeNode& node) override;
  int ShowMessageBox(const forms::MessageBoxRequest& request) override;
  forms::FileDialogAnswer ShowFileDialog(const forms::FileDialogRequest& request) override;
  forms::ScreenMetrics GetScreen() const override;
  forms::FrameInsets FrameOf(const forms::Form& form) const override;
  void SetScreenMousePointer(int pointer) override;
  void ProcessEvents() override;
  forms::Control* MouseCapture() const override { return m_capture; }
  void SetMouseCapture(forms::Control* control) override;

 private:
  FormWindow* Find(const forms::Form& form) const;

  forms::Toolkit* m_previous = nullptr;
  std::unordered_map<const forms::Form*, QPointer<FormWindow>> m_windows;
  forms::Control* m_capture = nullptr;
};

}  // namespace gui
