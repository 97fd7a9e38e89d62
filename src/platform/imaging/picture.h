#pragma once
// The picture loader behind the forms' Picture properties, as LoadPicture is on Windows:
// the one place that turns an image file into pixels for display.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/image_format.h"

namespace imaging {

struct Picture {
  ImageFormat format = ImageFormat::Unknown;
  int width = 0;  // pixels
  int height = 0;
  int widthHimetric = 0;  // 0.01 mm at 96 dots per inch: pixels * 2540 / 96, rounded
  int heightHimetric = 0;
  std::vector<std::uint8_t> rgba{};  // R, G, B, A rows top to bottom, not premultiplied
};

// GIF (its first frame on the logical screen, transparency kept), JPEG, PNG (alpha kept) and
// BMP. Raises win::VbError(481) "Invalid picture" for any file it rejects; a path that
// cannot be read raises the file facility's error (53, 75, 76).
Picture LoadPicture(std::string_view windowsPath);
Picture LoadPicture(std::span<const std::uint8_t> bytes);

int PixelsToHimetric(int pixels);

}  // namespace imaging
