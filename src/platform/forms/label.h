#pragma once
// A static text; the system also uses labels as links (Click with a hand cursor).

#include <functional>

#include "forms/control.h"

namespace forms {

class Label : public Control {
 public:
  Label(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);

  std::function<void()> OnClick;

  void UserClick();

 protected:
  void SaveDesign() override { m_design = m_state; }
  void RestoreDesign() override { m_state = m_design; }

 private:
  struct State {
    std::string caption;
  };
  State m_state;
  State m_design;
};

}  // namespace forms
