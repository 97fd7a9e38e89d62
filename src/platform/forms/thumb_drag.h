#pragma once
// The drag of a slider's or a scroll bar's thumb: the control raises Scroll at each position
// while the user drags it, and on release one Change when the value differs from the one the
// drag started at.

#include <string>

namespace forms {

class ThumbDrag {
 public:
  // The thumb moves under the user's hand from `value`; true when this starts the drag.
  bool Move(int value);
  // The user lets go at `value`; true when it differs from the value before the drag. Letting
  // go of a thumb nobody drags is a script's mistake, reported naming the control.
  bool Release(const std::string& controlName, int value);

 private:
  bool m_dragging = false;
  int m_valueBefore = 0;
};

}  // namespace forms
