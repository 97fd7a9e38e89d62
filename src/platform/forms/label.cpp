/*
 * Sends caption changes through Update, and runs the OnClick handler, if one is set, once
 * RequireUsable has returned.
 */
#include "forms/label.h"

#include <utility>

namespace forms {

Label::Label(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::Label, std::move(name), container) {}

void Label::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), Property::Caption); }

void Label::UserClick() {
  RequireUsable("click");
  if (OnClick) OnClick();
}

}  // namespace forms
