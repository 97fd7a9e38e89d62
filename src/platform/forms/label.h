#pragma once
// A static text; the system also uses labels as links (Click with a hand cursor).

#include <functional>

#include "forms/control.h"

namespace forms {

struct LabelState {
  std::string caption;
};

class Label : public DesignedControl<LabelState> {
 public:
  Label(Form& form, std::string name, Control* container = nullptr);

  const std::string& Caption() const { return m_state.caption; }
  void SetCaption(std::string caption);

  std::function<void()> OnClick;

  void UserClick();
};

}  // namespace forms
