#pragma once
// A radio button; the option buttons of one container form a group in which setting one
// clears the others. Style 1 (graphical) shows its Picture as a toggle button.

#include <functional>

#include "forms/control.h"

namespace forms {

struct OptionButtonState {
  std::string caption;
  bool value = false;
  int style = 0;
  StdPicture picture;
};

class OptionButton : public DesignedControl<OptionButtonState> {
 public:
  OptionButton(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);
  bool Value() const { return m_state.value; }
  // Setting True clears the group's other buttons and raises Click when it was not set.
  void SetValue(bool value);
  int Style() const { return m_state.style; }  // 0 standard, 1 graphical
  void SetStyle(int style);
  const StdPicture& Picture() const { return m_state.picture; }
  void SetPicture(StdPicture picture);

  std::function<void()> OnClick;

  void UserClick();
};

}  // namespace forms
