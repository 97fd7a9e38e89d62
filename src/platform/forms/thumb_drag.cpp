/*
 * The first move of a drag records the starting value, later moves leave it alone, and Release
 * compares against it: dragging from 3 to 7 and back to 3 reports no change.
 */
#include "forms/thumb_drag.h"

#include "forms/toolkit.h"

namespace forms {

bool ThumbDrag::Move(int value) {
  if (m_dragging) return false;
  m_dragging = true;
  m_valueBefore = value;
  return true;
}

bool ThumbDrag::Release(const std::string& controlName, int value) {
  if (!m_dragging) FailUnexpected("the user lets go of " + controlName + " without dragging it");
  m_dragging = false;
  return value != m_valueBefore;
}

}  // namespace forms
