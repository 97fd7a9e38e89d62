#include "forms/frame.h"

#include <utility>

namespace forms {

Frame::Frame(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::Frame, std::move(name), container) {}

void Frame::SetCaption(std::string caption) {
  if (m_state.caption == caption) return;
  m_state.caption = std::move(caption);
  Changed(Property::Caption);
}

void Frame::SetBorderStyle(int style) {
  if (m_state.borderStyle == style) return;
  m_state.borderStyle = style;
  Changed(Property::Style);
}

}  // namespace forms
