/*
 * Checks the conversion between twips and pixels: the scale a logical dpi gives, then single
 * lengths, then a whole rectangle.
 */
#include "gui/twips.h"

#include <gtest/gtest.h>

namespace {

TEST(TwipsPerPixel, IsAWholeNumberFromTheLogicalDpi) {
  struct Case {
    double dpi;
    int twipsPerPixel;
  };
  // An inch has 1440 twips, so 192 dpi gives 7.5, rounded to 8; zero or negative dpi falls back to
  // 15, as at 96.
  for (const Case& c : {Case{96, 15}, Case{120, 12}, Case{144, 10}, Case{192, 8}, Case{0, 15}, Case{-1, 15}}) {
    EXPECT_EQ(gui::TwipsPerPixelForDpi(c.dpi), c.twipsPerPixel) << c.dpi;
  }
}

TEST(TwipsToPixels, RoundsToTheNearestPixelBothWaysOfZero) {
  struct Case {
    int twips;
    int twipsPerPixel;
    int pixels;
  };
  for (const Case& c : {Case{11715, 15, 781}, Case{5955, 15, 397}, Case{7, 15, 0}, Case{8, 15, 1}, Case{-8, 15, -1},
                        Case{195, 12, 16}}) {
    EXPECT_EQ(gui::TwipsToPixels(c.twips, c.twipsPerPixel), c.pixels) << c.twips << " at " << c.twipsPerPixel;
  }
  EXPECT_EQ(gui::PixelsToTwips(781, 15), 11715);
}

TEST(TwipsToRect, ConvertsEachEdgeOfTheDesign) {
  EXPECT_EQ(gui::TwipsToRect(900, 150, 5955, 435, 15), QRect(60, 10, 397, 29));
}

}  // namespace
