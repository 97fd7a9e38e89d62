#pragma once
// A push button. Default is pressed by Enter anywhere in its form, Cancel by Escape. A button
// with Style 1 (graphical) shows its Picture.

#include <functional>

#include "forms/control.h"

namespace forms {

struct CommandButtonState {
  std::string caption;
  bool isDefault = false;
  bool isCancel = false;
  int style = 0;
  StdPicture picture;
};

class CommandButton : public DesignedControl<CommandButtonState> {
 public:
  CommandButton(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);
  bool Default() const { return m_state.isDefault; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return m_state.isCancel; }
  void SetCancel(bool isCancel);
  int Style() const { return m_state.style; }  // 0 standard, 1 graphical
  void SetStyle(int style);
  const StdPicture& Picture() const { return m_state.picture; }
  void SetPicture(StdPicture picture);

  // VB's `Value = True`: code presses the button.
  void Press();

  std::function<void()> OnClick;

  void UserClick();
};

}  // namespace forms
