/*
 * Works out where an image and its two scroll bars go inside a frame, as plain numbers and without
 * touching a control. Arrange takes the bar strips off the frame, sizes each bar from the room
 * left and centres the image in a direction that needs no scrolling. Bar::OffsetFor later turns a
 * bar's value back into an image offset.
 */
#include "image_editor/ImageViewport.h"

#include <algorithm>

namespace image_viewport {
namespace {

// A bar over `visible` twips of an image `extent` twips long.
Bar MakeBar(int extent, int visible) {
  Bar bar;
  bar.enabled = extent > visible;
  bar.distance = std::max(0, extent - visible);
  // Rounded up so that max stays within kLargestBarValue: a distance of 40000 gives unit 2 and max
  // 20000, while 32767 still gives unit 1.
  bar.unit = std::max(1, (bar.distance + kLargestBarValue - 1) / kLargestBarValue);
  bar.max = (bar.distance + bar.unit - 1) / bar.unit;
  bar.largeChange = std::max(1, visible / bar.unit);
  bar.smallChange = std::max(1, bar.largeChange / 10);
  return bar;
}

}  // namespace

// The last step can overshoot, so it is cut to distance: for 40001 with unit 2, max is 20001 and
// gives 40001, not 40002.
int Bar::OffsetFor(int value) const { return std::min(std::clamp(value, 0, max) * unit, distance); }

Layout Arrange(const Sizes& sizes) {
  // Both strips are taken off even when a bar ends up disabled, so one bar's state never changes
  // the room of the other.
  const int visibleWidth = sizes.frameWidth - sizes.barThickness;
  const int visibleHeight = sizes.frameHeight - sizes.barThickness;
  Layout layout;
  layout.vertical = MakeBar(sizes.imageHeight, visibleHeight);
  layout.vertical.left = visibleWidth;
  layout.vertical.top = 0;
  layout.vertical.length = visibleHeight;
  layout.horizontal = MakeBar(sizes.imageWidth, visibleWidth);
  layout.horizontal.left = 0;
  layout.horizontal.top = visibleHeight;
  layout.horizontal.length = visibleWidth;
  if (!layout.horizontal.enabled) layout.imageLeft = visibleWidth / 2 - sizes.imageWidth / 2;
  if (!layout.vertical.enabled) layout.imageTop = visibleHeight / 2 - sizes.imageHeight / 2;
  return layout;
}

}  // namespace image_viewport
