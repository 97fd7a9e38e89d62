/*
 * Keeps a check box's caption and value, and treats a user's click as a change of value, so
 * OnClick is raised from SetValue alone.
 */
#include "forms/check_box.h"

#include <utility>

#include "forms/constants.h"
#include "forms/form_errors.h"

namespace forms {

CheckBox::CheckBox(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::CheckBox, std::move(name), container) {}

void CheckBox::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), Property::Caption); }

void CheckBox::SetValue(int value) {
  if (value < vbUnchecked || value > vbGrayed) RaiseInvalidPropertyValue();
  if (m_state.value == value) return;
  m_state.value = value;
  // The new value is stored and announced before OnClick runs, so a handler that reads Value()
  // sees it.
  Changed(Property::Value);
  if (OnClick) OnClick();
}

void CheckBox::UserClick() {
  RequireUsable("click");
  SetValue(m_state.value == vbChecked ? vbUnchecked : vbChecked);
}

}  // namespace forms
