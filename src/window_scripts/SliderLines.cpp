/*
 * Keeps the three sliders' names and ranges in one table, checks script words against it, and
 * plays a drag as eight scroll steps.
 */
#include "window_scripts/SliderLines.h"

#include <charconv>

namespace SliderLines {
namespace {

struct SliderRange {
  const char* name;
  int min;
  int max;
};
constexpr SliderRange kSliders[] = {{"brightness", 0, 400}, {"saturation", 0, 400}, {"hue", -180, 180}};

}  // namespace

bool IsSlider(const std::string& word) {
  for (const SliderRange& range : kSliders)
    if (word == range.name) return true;
  return false;
}

std::string CheckSliderValue(const std::string& slider, const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character it can't use, so the end test turns away "12x"; an
  // empty word or an int overflow sets `error`.
  if (error != std::errc() || end != word.data() + word.size()) return "\"" + word + "\" is not a whole number";
  for (const SliderRange& range : kSliders)
    if (slider == range.name && (value < range.min || value > range.max))
      return slider + " goes from " + std::to_string(range.min) + " to " + std::to_string(range.max);
  return {};
}

void DragSlider(forms::Slider& slider, int value, bool letGo) {
  constexpr int kPositions = 8;
  const int from = slider.Value();
  // The last step lands exactly on `value` despite the whole-number division: 100 to 130 passes
  // 103, 107, 111, 115, 118, 122, 126, 130.
  for (int step = 1; step <= kPositions; ++step) slider.UserScrollTo(from + (value - from) * step / kPositions);
  if (letGo) slider.UserRelease();
}

}  // namespace SliderLines
