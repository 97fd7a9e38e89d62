/*
 * Checks how Arrange shares a bordered frame between an image and two scroll bars, with every size
 * passed in as a plain number of twips. A table of image sizes runs through one parameterized
 * body, which works out the expected bar ranges from the same visible area that the bars leave
 * free. A separate test takes an overflow too large for one bar value and follows OffsetFor from
 * one end of each bar to the other.
 */
#include "image_editor/ImageViewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace image_viewport;

// A frame of 8655 x 3705 twips inside its border, bars 255 twips thick: 8400 x 3450 visible.
constexpr int kFrameWidth = 8655;
constexpr int kFrameHeight = 3705;
constexpr int kBar = 255;
constexpr int kVisibleWidth = kFrameWidth - kBar;
constexpr int kVisibleHeight = kFrameHeight - kBar;

struct ArrangeCase {
  const char* name;
  int imageWidth;
  int imageHeight;
  bool horizontal;
  bool vertical;
  int left;  // when the bar is disabled
  int top;
};

class ImageViewportArrange : public testing::TestWithParam<ArrangeCase> {};

TEST_P(ImageViewportArrange, ScrollsWhatDoesNotFitBesideTheOtherBarAndCentresTheRest) {
  const ArrangeCase& c = GetParam();
  const Layout layout = Arrange({kFrameWidth, kFrameHeight, c.imageWidth, c.imageHeight, kBar});
  EXPECT_EQ(layout.horizontal.enabled, c.horizontal);
  EXPECT_EQ(layout.vertical.enabled, c.vertical);
  EXPECT_EQ(layout.imageLeft, c.left);
  EXPECT_EQ(layout.imageTop, c.top);
  EXPECT_EQ(layout.horizontal.max, c.horizontal ? c.imageWidth - kVisibleWidth : 0);
  EXPECT_EQ(layout.vertical.max, c.vertical ? c.imageHeight - kVisibleHeight : 0);
  // The bars lie along the right and bottom edges, meeting at the corner box.
  EXPECT_EQ(layout.vertical.left, kVisibleWidth);
  EXPECT_EQ(layout.vertical.length, kVisibleHeight);
  EXPECT_EQ(layout.horizontal.top, kVisibleHeight);
  EXPECT_EQ(layout.horizontal.length, kVisibleWidth);
}

// Centring halves the free space: (8400 - 1800) / 2 = 3300 across and (3450 - 900) / 2 = 1275
// down. The 8640 x 3690 image would fit the frame but not the area beside the bars, so both bars
// scroll, each with a range of 240.
INSTANTIATE_TEST_SUITE_P(
    Images, ImageViewportArrange,
    testing::Values(ArrangeCase{"SmallIsCentred", 1800, 900, false, false, 3300, 1275},
                    ArrangeCase{"WideScrollsAcrossAndIsCentredDown", 12000, 900, true, false, 0, 1275},
                    ArrangeCase{"TallScrollsDownAndIsCentredAcross", 1800, 6000, false, true, 3300, 0},
                    ArrangeCase{"JustSmallerThanTheFrameStillScrolls", kFrameWidth - 15, kFrameHeight - 15, true, true,
                                0, 0},
                    ArrangeCase{"ExactlyTheVisibleAreaFits", kVisibleWidth, kVisibleHeight, false, false, 0, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(ImageViewport, AnImageBeyondSixteenBitsScrollsInCoarserStepsToItsFarEdge) {
  // 4000 x 3000 pixels.
  const Layout layout = Arrange({kFrameWidth, kFrameHeight, 60000, 45000, kBar});
  for (const Bar& bar : {layout.horizontal, layout.vertical}) {
    EXPECT_LE(bar.max, kLargestBarValue);
    EXPECT_GT(bar.unit, 1);
    // The distance need not be a multiple of the unit, so the last step has to land on the
    // distance itself.
    EXPECT_EQ(bar.OffsetFor(bar.max), bar.distance) << "the far end shows the far edge";
    EXPECT_EQ(bar.OffsetFor(0), 0);
    EXPECT_LT(bar.OffsetFor(bar.max - 1), bar.distance);
    EXPECT_EQ(bar.OffsetFor(bar.max + 100), bar.distance);
  }
  EXPECT_EQ(layout.horizontal.distance, 60000 - kVisibleWidth);
  EXPECT_EQ(layout.vertical.distance, 45000 - kVisibleHeight);
  // The overflow here equals the largest bar value exactly, the last size that still scrolls twip
  // by twip.
  const Layout fits = Arrange({kFrameWidth, kFrameHeight, kVisibleWidth + kLargestBarValue, 100, kBar});
  EXPECT_EQ(fits.horizontal.unit, 1) << "a twip a step while the range holds it";
  EXPECT_EQ(fits.horizontal.max, kLargestBarValue);
}

}  // namespace
