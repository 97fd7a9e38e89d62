#pragma once
// A container of controls. Disabling or hiding a frame takes its controls with it, without
// changing their own Enabled and Visible values.

#include "forms/control.h"

namespace forms {

struct FrameState {
  std::string caption;
  int borderStyle = 1;
};

class Frame : public DesignedControl<FrameState> {
 public:
  Frame(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);
  int BorderStyle() const { return m_state.borderStyle; }  // 0 none, 1 fixed single
  void SetBorderStyle(int style);
};

}  // namespace forms
