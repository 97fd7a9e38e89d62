/*
 * Setting a button stores and announces its own value first, then clears the others in its
 * container through a nested SetValue(false), which returns before the loop and raises no click,
 * and raises OnClick last, when the group has settled.
 */
#include "forms/option_button.h"

#include <utility>

#include "forms/form.h"

namespace forms {

OptionButton::OptionButton(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::OptionButton, std::move(name), container) {}

void OptionButton::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), Property::Caption); }

void OptionButton::SetValue(bool value) {
  // A click on a button that is already set ends here, so OnClick is not raised again.
  if (m_state.value == value) return;
  m_state.value = value;
  Changed(Property::Value);
  if (!value) return;
  for (Control* control : Parent().Controls()) {
    if (control != this && control->Kind() == ControlKind::OptionButton && control->Container() == Container()) {
      static_cast<OptionButton*>(control)->SetValue(false);
    }
  }
  if (OnClick) OnClick();
}

void OptionButton::SetStyle(int style) { Update(m_state.style, style, Property::Style); }

void OptionButton::SetPicture(StdPicture picture) {
  m_state.picture = std::move(picture);
  Changed(Property::Picture);
}

void OptionButton::UserClick() {
  RequireUsable("click");
  SetValue(true);
}

}  // namespace forms
