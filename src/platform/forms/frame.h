#pragma once
// A container of controls. Disabling or hiding a frame takes its controls with it, without
// changing their own Enabled and Visible values.

#include "forms/control.h"

namespace forms {

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);
  int BorderStyle() const { return m_state.borderStyle; }  // 0 none, 1 fixed single
  void SetBorderStyle(int style);

 protected:
  void SaveDesign() override { m_design = m_state; }
  void RestoreDesign() override { m_state = m_design; }

 private:
  struct State {
    std::string caption;
    int borderStyle = 1;
  };
  State m_state;
  State m_design;
};

}  // namespace forms
