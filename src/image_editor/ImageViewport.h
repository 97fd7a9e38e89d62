#pragma once
// Where the image and its two scroll bars sit in the image frame, in twips. A bar scrolls when
// the image is larger than what the frame shows beside the other bar; a smaller image is
// centred in that area. The bars' values are 16-bit: an image too large for one twip a step
// (about 2184 pixels) is scrolled in coarser steps, so that the far end of the bar still shows
// the image's far edge exactly.

namespace image_viewport {

inline constexpr int kLargestBarValue = 32767;

struct Sizes {
  int frameWidth = 0;  // the frame's inner size
  int frameHeight = 0;
  int imageWidth = 0;  // the image box's size
  int imageHeight = 0;
  int barThickness = 0;  // the width of the vertical bar, the height of the horizontal one
};

struct Bar {
  int left = 0;
  int top = 0;
  int length = 0;
  bool enabled = false;
  int max = 0;       // values run from 0 to max
  int unit = 1;      // twips of image a value step moves
  int distance = 0;  // how far the image can move
  int smallChange = 1;
  int largeChange = 1;
  // The image's offset for a value of the bar.
  int OffsetFor(int value) const;
};

struct Layout {
  Bar vertical;
  Bar horizontal;
  // The image's position when its bar is disabled (centred); 0 when it scrolls.
  int imageLeft = 0;
  int imageTop = 0;
};

Layout Arrange(const Sizes& sizes);

}  // namespace image_viewport
