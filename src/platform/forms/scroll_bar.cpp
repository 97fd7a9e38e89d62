/*
 * Keeps a scroll bar's value between its two ends, whichever of them is larger. Steps, range
 * changes and values set by code meet in ChangeValue, which raises OnChange only for a real
 * difference. A drag bypasses it: UserScrollTo stores the value and raises OnScroll, and
 * UserRelease asks the drag record whether OnChange is due.
 */
#include "forms/scroll_bar.h"

#include <algorithm>
#include <utility>

#include "forms/form_errors.h"
#include "forms/toolkit.h"

namespace forms {

ScrollBar::ScrollBar(Form& form, std::string name, Orientation orientation, Control* container)
    : DesignedControl(form, ControlKind::ScrollBar, std::move(name), container), m_orientation(orientation) {}

// std::clamp needs its lower bound first, so the ends are sorted: Min 10 and Max 0 give the range
// 0 to 10.
int ScrollBar::Low() const { return std::min(m_state.min, m_state.max); }
int ScrollBar::High() const { return std::max(m_state.min, m_state.max); }
int ScrollBar::Clamp(int value) const { return std::clamp(value, Low(), High()); }

void ScrollBar::ChangeValue(int value) {
  if (m_state.value == value) return;
  m_state.value = value;
  Changed(Property::Value);
  if (OnChange) OnChange();
}

void ScrollBar::SetMin(int min) {
  m_state.min = min;
  Changed(Property::Range);
  ChangeValue(Clamp(m_state.value));
}

void ScrollBar::SetMax(int max) {
  m_state.max = max;
  Changed(Property::Range);
  ChangeValue(Clamp(m_state.value));
}

void ScrollBar::SetValue(int value) {
  if (value < Low() || value > High()) RaiseInvalidPropertyValue();
  ChangeValue(value);
}

void ScrollBar::SetSmallChange(int change) {
  if (change < 1) RaiseInvalidPropertyValue();
  m_state.smallChange = change;
  Changed(Property::Range);
}

void ScrollBar::SetLargeChange(int change) {
  if (change < 1) RaiseInvalidPropertyValue();
  m_state.largeChange = change;
  Changed(Property::Range);
}

void ScrollBar::UserLineTowardsMin() {
  RequireUsable("click an arrow of");
  // The sign follows the bar's direction. With Min 100, Max 0 and a small change of 10, a value of
  // 95 steps up to 105 and is clamped to 100.
  const int step = m_state.min < m_state.max ? -m_state.smallChange : m_state.smallChange;
  ChangeValue(Clamp(m_state.value + step));
}

void ScrollBar::UserLineTowardsMax() {
  RequireUsable("click an arrow of");
  const int step = m_state.min < m_state.max ? m_state.smallChange : -m_state.smallChange;
  ChangeValue(Clamp(m_state.value + step));
}

void ScrollBar::UserScrollTo(int value) {
  RequireUsable("drag");
  // The drag record is given the value from before this move, so this call must precede the
  // assignment.
  m_state.drag.Move(m_state.value);
  m_state.value = Clamp(value);
  Changed(Property::Value);
  if (OnScroll) OnScroll();
}

void ScrollBar::UserRelease() {
  if (m_state.drag.Release(Name(), m_state.value) && OnChange) OnChange();
}

void ScrollBar::UserSetValue(int value) {
  RequireUsable("move");
  ChangeValue(Clamp(value));
}

}  // namespace forms
