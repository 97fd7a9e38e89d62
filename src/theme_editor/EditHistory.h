#pragma once
// One of the theme editor's two edit histories (undo and redo). A step holds, for every row of
// the element list, the tone settings a colorization applied to it; step 0 always exists and is
// never used for images, so an empty history has 0 steps. An element's working image is rebuilt
// from FrontPage's copy by applying steps 1 to n in order, which makes undo and redo exact.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "theme_editor/ElementKeys.h"

// One history entry. Neutral is exactly 1.0, 0.0, 1.0.
struct ToneSettings {
  double saturation = 0.0;  // factor, slider / 100
  double hue = 0.0;         // degrees
  double brightness = 0.0;  // factor, slider / 100
  bool IsNeutral() const { return brightness == 1.0 && hue == 0.0 && saturation == 1.0; }
  friend bool operator==(const ToneSettings&, const ToneSettings&) = default;
};

class EditHistory {
 public:
  // Step numbers are 16-bit: no history holds more steps than this.
  static constexpr int kMaxSteps = INT16_MAX;

  // Adds step n + 1 with every entry 0.0; false (and nothing added) when the history is full.
  bool PushStep();
  // Removes step n when n > 0.
  void PopStep();
  // Back to step 0 only.
  void Clear();
  // Takes step n off this history and adds it as the last step of `other` (Undo and Redo);
  // false, and nothing moved, when this history is empty or `other` is full.
  bool MoveLastStepTo(EditHistory& other);

  int StepCount() const { return static_cast<int>(m_steps.size()); }
  bool IsEmpty() const { return m_steps.empty(); }
  bool IsFull() const { return StepCount() >= kMaxSteps; }

  // Writes the entry of `row` in step n; nothing when the history is empty (step 0 is unused).
  void SetLastEntry(int row, double brightness, double hue, double saturation);
  // The entry of `row` in step n; nothing when the history is empty.
  std::optional<ToneSettings> LastEntry(int row) const;
  // The entry of `row` in step `step`; nothing when step < 1 or step > n.
  std::optional<ToneSettings> Entry(int row, int step) const;

 private:
  using Step = std::array<ToneSettings, kElementKeySlots>;
  // Raises error 9 for a row outside the table.
  static std::size_t RowIndex(int row);

  std::vector<Step> m_steps;  // step k at k - 1
};
