#pragma once
// The common-controls slider, with its two notifications: Scroll while the user drags the
// thumb (Value already follows the thumb), Change once the value has changed: when the thumb
// is let go, on a keyboard or page step, and also when code sets Value.

#include <functional>

#include "forms/control.h"
#include "forms/thumb_drag.h"

namespace forms {

struct SliderState {
  int min = 0;
  int max = 10;
  int value = 0;
  int smallChange = 1;
  int largeChange = 5;
  int tickFrequency = 1;
  ThumbDrag drag;
};

class Slider : public DesignedControl<SliderState> {
 public:
  Slider(Form& form, std::string name, Control* container = nullptr);

  int Min() const { return m_state.min; }
  int Max() const { return m_state.max; }
  void SetMin(int min);  // the value is pulled into the new range, without events
  void SetMax(int max);
  int Value() const { return m_state.value; }
  // Clamped to Min..Max, as the control does; Change is raised when the value differs.
  void SetValue(int value);
  int SmallChange() const { return m_state.smallChange; }
  void SetSmallChange(int change);
  int LargeChange() const { return m_state.largeChange; }
  void SetLargeChange(int change);
  int TickFrequency() const { return m_state.tickFrequency; }
  void SetTickFrequency(int frequency);

  std::function<void()> OnScroll;
  std::function<void()> OnChange;

  // The thumb is dragged to this position (clamped): Value follows, Scroll is raised.
  void UserScrollTo(int value);
  // The thumb is let go: Change, when the value differs from the one before the drag.
  void UserRelease();
  // A keyboard, page or track-click step to this value (clamped): Change when it differs.
  void UserStepTo(int value);

 private:
  int Clamp(int value) const;
  void PullIntoRange();
};

}  // namespace forms
