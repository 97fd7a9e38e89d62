/*
 * Keeps the steps in a vector and moves them whole between two histories; a missing step yields
 * nothing, but a bad row raises an error.
 */
#include "theme_editor/EditHistory.h"

#include "win/vb_error.h"

bool EditHistory::PushStep() {
  if (IsFull()) return false;
  m_steps.emplace_back();
  return true;
}

void EditHistory::PopStep() {
  if (!m_steps.empty()) m_steps.pop_back();
}

void EditHistory::Clear() { m_steps.clear(); }

bool EditHistory::MoveLastStepTo(EditHistory& other) {
  if (m_steps.empty() || other.IsFull()) return false;
  // Copied before it is removed, so a failed allocation loses no step.
  other.m_steps.push_back(m_steps.back());
  m_steps.pop_back();
  return true;
}

std::size_t EditHistory::RowIndex(int row) {
  if (row < 0 || row >= kElementKeySlots) throw win::VbError(win::vbErrSubscriptOutOfRange);
  return static_cast<std::size_t>(row);
}

void EditHistory::SetLastEntry(int row, double brightness, double hue, double saturation) {
  // Checked first, so a bad row raises even when the history is empty.
  const std::size_t index = RowIndex(row);
  if (m_steps.empty()) return;
  // The order differs from the parameters': ToneSettings begins with saturation.
  m_steps.back()[index] = ToneSettings{saturation, hue, brightness};
}

std::optional<ToneSettings> EditHistory::LastEntry(int row) const { return Entry(row, StepCount()); }

std::optional<ToneSettings> EditHistory::Entry(int row, int step) const {
  const std::size_t index = RowIndex(row);
  if (step < 1 || step > StepCount()) return std::nullopt;
  return m_steps[static_cast<std::size_t>(step - 1)][index];
}
