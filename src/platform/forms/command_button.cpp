/*
 * Keeps a command button's caption, flags, style and picture, and runs OnClick when it is pressed.
 */
#include "forms/command_button.h"

#include <utility>

namespace forms {

CommandButton::CommandButton(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::CommandButton, std::move(name), container) {}

void CommandButton::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), Property::Caption); }

void CommandButton::SetDefault(bool isDefault) { Update(m_state.isDefault, isDefault, Property::Style); }

void CommandButton::SetCancel(bool isCancel) { Update(m_state.isCancel, isCancel, Property::Style); }

void CommandButton::SetStyle(int style) { Update(m_state.style, style, Property::Style); }

// Goes without Update, so setting an equal picture again still calls Changed.
void CommandButton::SetPicture(StdPicture picture) {
  m_state.picture = std::move(picture);
  Changed(Property::Picture);
}

// Makes no RequireUsable check of its own; UserClick makes it before coming here.
void CommandButton::Press() {
  if (OnClick) OnClick();
}

void CommandButton::UserClick() {
  RequireUsable("click");
  Press();
}

}  // namespace forms
