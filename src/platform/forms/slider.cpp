/*
 * Keeps a slider's value in range by clamping, for code and user alike. SetValue and keyboard
 * steps raise OnChange, a range change adjusts the value silently through PullIntoRange, and a
 * drag raises OnScroll for each move and at most one OnChange on release. The mouse is captured
 * during UserScrollTo, when the drag record's Move returns true, and given up in UserRelease.
 */
#include "forms/slider.h"

#include <algorithm>
#include <utility>

#include "forms/toolkit.h"

namespace forms {

Slider::Slider(Form& form, std::string name, Control* container)
    : DesignedControl(form, ControlKind::Slider, std::move(name), container) {}

// If Max is below Min, the upper bound becomes Min, which keeps the std::clamp call valid: Min 10
// and Max 5 turn any value into 10.
int Slider::Clamp(int value) const { return std::clamp(value, m_state.min, std::max(m_state.min, m_state.max)); }

void Slider::SetMin(int min) {
  m_state.min = min;
  Changed(Property::Range);
  PullIntoRange();
}

void Slider::SetMax(int max) {
  m_state.max = max;
  Changed(Property::Range);
  PullIntoRange();
}

void Slider::PullIntoRange() {
  const int value = Clamp(m_state.value);
  if (value == m_state.value) return;
  m_state.value = value;
  Changed(Property::Value);
}

void Slider::SetValue(int value) {
  value = Clamp(value);
  if (m_state.value == value) return;
  m_state.value = value;
  Changed(Property::Value);
  if (OnChange) OnChange();
}

void Slider::SetSmallChange(int change) {
  m_state.smallChange = change;
  Changed(Property::Range);
}

void Slider::SetLargeChange(int change) {
  m_state.largeChange = change;
  Changed(Property::Range);
}

void Slider::SetTickFrequency(int frequency) {
  m_state.tickFrequency = frequency;
  Changed(Property::Range);
}

void Slider::UserScrollTo(int value) {
  RequireUsable("drag");
  if (m_state.drag.Move(m_state.value)) SetCapture(*this);
  m_state.value = Clamp(value);
  Changed(Property::Value);
  if (OnScroll) OnScroll();
}

void Slider::UserRelease() {
  const bool changed = m_state.drag.Release(Name(), m_state.value);
  // The control reports the change while it still holds the mouse, as the Windows one does.
  if (changed && OnChange) OnChange();
  // An OnChange handler may have moved the capture to another control, which must then keep it.
  if (GetCapture() == this) ReleaseCapture();
}

void Slider::UserStepTo(int value) {
  RequireUsable("move");
  SetValue(value);
}

}  // namespace forms
