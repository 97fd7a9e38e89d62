/*
 * Carries a window's placement from one run to the next through ReadSetting and WriteSetting.
 * Saving turns the normal rectangle into twips and limits it to 16 bits; restoring parses each
 * value by itself, applies those that are numbers, and sets the state last.
 */
#include "shared/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "forms/constants.h"
#include "forms/screen.h"
#include "shared/settings.h"

namespace modSharedCode {
namespace {

constexpr const char* kSection = "Window";

// The values were 16-bit integers; a window beyond that range is stored at its edge.
long ClampToInt16(double value) { return std::lround(std::clamp(value, -32768.0, 32767.0)); }

// A stored text that is not a number is ignored rather than failing the window's load.
std::optional<double> ReadNumber(const std::string& application, const char* key) {
  const std::string text = ReadSetting(application, kSection, key, "");
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be one finite number: "120" and "1.5e3" pass, but "12px", " 120" and "inf"
  // do not. from_chars ignores the locale, so the decimal sign is a point.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void RestoreWindowPlacement(forms::Form& window, const std::string& application) {
  // Clamped again here because the stored text may hold any finite number: 40000 becomes 32767.
  if (const auto left = ReadNumber(application, "Left")) window.SetLeft(static_cast<int>(ClampToInt16(*left)));
  if (const auto top = ReadNumber(application, "Top")) window.SetTop(static_cast<int>(ClampToInt16(*top)));
  if (const auto width = ReadNumber(application, "Width")) window.SetWidth(static_cast<int>(ClampToInt16(*width)));
  if (const auto height = ReadNumber(application, "Height")) window.SetHeight(static_cast<int>(ClampToInt16(*height)));
  const auto state = ReadNumber(application, "State");
  // A missing state counts as normal and is still applied, while a number such as 7 leaves the
  // window's state alone.
  const int windowState = state ? static_cast<int>(*state) : forms::vbNormal;
  if (windowState == forms::vbNormal || windowState == forms::vbMinimized || windowState == forms::vbMaximized)
    window.SetWindowState(windowState);
}

void SaveWindowPlacement(const forms::Form& window, const std::string& application) {
  WriteSetting(application, kSection, "State", std::to_string(window.WindowState()));
  double left = window.Left();
  double top = window.Top();
  double width = window.Width();
  double height = window.Height();
  if (window.WindowState() != forms::vbNormal) {
    const forms::PixelRect normal = window.NormalRectPixels();
    const int x = forms::Screen::TwipsPerPixelX();
    const int y = forms::Screen::TwipsPerPixelY();
    // Pixels become twips: at 15 twips per pixel, a left edge of 100 is stored as 1500. A width of
    // 2560 pixels gives 38400, which is then stored as 32767.
    left = static_cast<double>(normal.left) * x;
    top = static_cast<double>(normal.top) * y;
    width = static_cast<double>(normal.right - normal.left) * x;
    height = static_cast<double>(normal.bottom - normal.top) * y;
  }
  WriteSetting(application, kSection, "Left", std::to_string(ClampToInt16(left)));
  WriteSetting(application, kSection, "Top", std::to_string(ClampToInt16(top)));
  WriteSetting(application, kSection, "Width", std::to_string(ClampToInt16(width)));
  WriteSetting(application, kSection, "Height", std::to_string(ClampToInt16(height)));
}

}  // namespace modSharedCode
