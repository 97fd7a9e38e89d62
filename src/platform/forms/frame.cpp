/*
 * Builds a frame as a designed control and sends both setters through Update; a new border style
 * is reported as Property::Style.
 */
#include "forms/frame.h"

#include <utility>

namespace forms {

Frame::Frame(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::Frame, std::move(name), container) {}

void Frame::SetCaption(std::string caption) { Update(m_state.caption, std::move(caption), Property::Caption); }

void Frame::SetBorderStyle(int style) { Update(m_state.borderStyle, style, Property::Style); }

}  // namespace forms
