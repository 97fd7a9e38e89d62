/*
 * Converts between twips and pixels, at a whole number of twips per pixel taken from the primary
 * screen.
 */
#include "gui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace gui {

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr int kDefaultTwipsPerPixel = 15;
}  // namespace

// 96 DPI gives 1440 / 96 = 15 and 144 DPI gives 10. The result is at least 1, so it can be divided
// by.
int TwipsPerPixelForDpi(double dpi) {
  if (!(dpi > 0)) return kDefaultTwipsPerPixel;
  return std::max(1, static_cast<int>(std::lround(kTwipsPerInch / dpi)));
}

int TwipsPerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? TwipsPerPixelForDpi(screen->logicalDotsPerInch()) : kDefaultTwipsPerPixel;
}

// Rounds to the nearest pixel: at 15 twips per pixel, 22 twips give 1 and 23 give 2.
int TwipsToPixels(int twips, int twipsPerPixel) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}

int PixelsToTwips(int pixels, int twipsPerPixel) { return pixels * twipsPerPixel; }

QRect TwipsToRect(int left, int top, int width, int height, int twipsPerPixel) {
  return {TwipsToPixels(left, twipsPerPixel), TwipsToPixels(top, twipsPerPixel), TwipsToPixels(width, twipsPerPixel),
          TwipsToPixels(height, twipsPerPixel)};
}

}  // namespace gui
