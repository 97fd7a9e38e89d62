#include "forms/command_button.h"

#include <utility>

namespace forms {

CommandButton::CommandButton(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::CommandButton, std::move(name), container) {}

void CommandButton::SetCaption(std::string caption) {
  if (m_state.caption == caption) return;
  m_state.caption = std::move(caption);
  Changed(Property::Caption);
}

void CommandButton::SetDefault(bool isDefault) {
  if (m_state.isDefault == isDefault) return;
  m_state.isDefault = isDefault;
  Changed(Property::Style);
}

void CommandButton::SetCancel(bool isCancel) {
  if (m_state.isCancel == isCancel) return;
  m_state.isCancel = isCancel;
  Changed(Property::Style);
}

void CommandButton::SetStyle(int style) {
  if (m_state.style == style) return;
  m_state.style = style;
  Changed(Property::Style);
}

void CommandButton::SetPicture(StdPicture picture) {
  m_state.picture = std::move(picture);
  Changed(Property::Picture);
}

void CommandButton::Press() {
  if (OnClick) OnClick();
}

void CommandButton::UserClick() {
  RequireUsable("click");
  Press();
}

}  // namespace forms
