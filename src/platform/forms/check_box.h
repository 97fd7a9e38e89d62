#pragma once
// A check box with VB's three values: vbUnchecked, vbChecked and vbGrayed (which only code
// sets). Click is raised whenever the value changes, by the user or by code, as in VB.

#include <functional>

#include "forms/control.h"

namespace forms {

struct CheckBoxState {
  std::string caption;
  int value = 0;
};

class CheckBox : public DesignedControl<CheckBoxState> {
 public:
  CheckBox(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);
  int Value() const { return m_state.value; }
  void SetValue(int value);  // error 380 outside 0 to 2

  std::function<void()> OnClick;

  // A click ticks an unticked or greyed box and unticks a ticked one.
  void UserClick();
};

}  // namespace forms
