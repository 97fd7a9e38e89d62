#pragma once
// Pictures as the controls hold them: VB's StdPicture (shared, never changed once loaded) and
// the custom mouse pointer of a control. Pixels come from the imaging library's loader, or from
// the program itself for what it draws in memory.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/picture.h"

namespace forms {

using StdPicture = std::shared_ptr<const imaging::Picture>;

// LoadPicture(file): a GIF, JPEG, BMP or PNG file; an empty path gives no picture, as in VB.
// Raises error 481 for a file the loader rejects, 53/75/76 for one it cannot read.
StdPicture LoadPicture(std::string_view windowsPath);
// A picture kept in the program's resources.
StdPicture LoadPicture(std::span<const std::uint8_t> bytes);
// A picture drawn in memory (a colour band, a preview): width * height pixels of R, G, B, A
// (straight alpha), rows top to bottom, shown as a 96 DPI picture of that size. Raises error
// 481 when the pixels do not fill exactly that size.
StdPicture PictureFromPixels(int width, int height, std::vector<std::uint8_t> rgba);

// The picture's size as VB gives it (StdPicture.Width and .Height, HIMETRIC: 0.01 mm).
int PictureWidth(const StdPicture& picture);
int PictureHeight(const StdPicture& picture);

// 2540 HIMETRIC and 1440 twips are one inch.
int HimetricToTwips(int himetric);
int TwipsToHimetric(int twips);

struct CursorPicture {
  StdPicture image;
  int hotspotX = 0;  // pixels from the left
  int hotspotY = 0;  // pixels from the top
};
using MouseIcon = std::shared_ptr<const CursorPicture>;

MouseIcon LoadCursor(std::span<const std::uint8_t> imageBytes, int hotspotX, int hotspotY);

}  // namespace forms
