#pragma once
// VB's intrinsic scroll bars. Min may be above Max (the bar then runs the other way); Value
// must lie between them or error 380 is raised. Change follows every change of Value, by the
// user or by code; Scroll is raised while the user drags the thumb.

#include <functional>

#include "forms/control.h"
#include "forms/thumb_drag.h"

namespace forms {

struct ScrollBarState {
  int min = 0;
  int max = 32767;
  int value = 0;
  int smallChange = 1;
  int largeChange = 1;
  ThumbDrag drag;
};

class ScrollBar : public DesignedControl<ScrollBarState> {
 public:
  enum class Orientation { Horizontal, Vertical };

  ScrollBar(Form& form, std::string name, Orientation orientation, Control* container = nullptr);

  Orientation GetOrientation() const { return m_orientation; }
  int Min() const { return m_state.min; }
  int Max() const { return m_state.max; }
  // A value outside the new range is pulled into it, raising Change.
  void SetMin(int min);
  void SetMax(int max);
  int Value() const { return m_state.value; }
  void SetValue(int value);
  int SmallChange() const { return m_state.smallChange; }
  void SetSmallChange(int change);
  int LargeChange() const { return m_state.largeChange; }
  void SetLargeChange(int change);

  std::function<void()> OnChange;
  std::function<void()> OnScroll;

  // An arrow click: one SmallChange towards Min (up or left arrow) or towards Max (down or
  // right arrow), stopping at the end.
  void UserLineTowardsMin();
  void UserLineTowardsMax();
  // The thumb dragged (Value follows, Scroll), then let go (Change when it differs).
  void UserScrollTo(int value);
  void UserRelease();
  // A value chosen directly, as a toolkit reports a step it made itself: Change when it differs.
  void UserSetValue(int value);

 private:
  int Low() const;
  int High() const;
  int Clamp(int value) const;
  void ChangeValue(int value);

  Orientation m_orientation;
};

}  // namespace forms
