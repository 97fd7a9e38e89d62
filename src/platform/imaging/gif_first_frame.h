#pragma once
// The first frame of a GIF on its logical screen, decoded by giflib, for display.

#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

struct RgbaCanvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba{};
};

// The screen is transparent outside the frame, at the frame's transparency index and where
// an index lies beyond the colour table. Raises win::VbError(481) for a file that WalkGif
// refuses or whose image data giflib cannot decode.
RgbaCanvas DecodeGifFirstFrame(std::span<const std::uint8_t> bytes);

}  // namespace imaging
