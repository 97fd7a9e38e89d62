/*
 * Builds shared, read-only pictures and cursors from a path, from image bytes or from raw pixels,
 * and converts between HIMETRIC and twips. The loaders leave decoding to the imaging library,
 * while PictureFromPixels checks and fills the picture itself. A null StdPicture stands for no
 * picture and measures 0 by 0.
 */
#include "forms/picture.h"

#include <cmath>
#include <utility>

#include "win/vb_error.h"

namespace forms {

namespace {

// Rounds to the nearest unit: 26 HIMETRIC is 14.74 twips and becomes 15, where a plain cast would
// give 14.
int Scale(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

}  // namespace

StdPicture LoadPicture(std::string_view windowsPath) {
  if (windowsPath.empty()) return nullptr;
  return std::make_shared<const imaging::Picture>(imaging::LoadPicture(windowsPath));
}

StdPicture LoadPicture(std::span<const std::uint8_t> bytes) {
  return std::make_shared<const imaging::Picture>(imaging::LoadPicture(bytes));
}

StdPicture PictureFromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  // Divided rather than multiplied, so that no size can overflow the check.
  const std::size_t pixels = rgba.size() / 4;
  // A 2 by 3 picture needs 24 bytes: 6 pixels, 6 % 3 is 0 and 6 / 3 is the width 2. The height
  // test must stay ahead of the divisions, or a height of 0 would divide by zero.
  const bool fills = width > 0 && height > 0 && rgba.size() % 4 == 0 &&
                     pixels % static_cast<std::size_t>(height) == 0 &&
                     pixels / static_cast<std::size_t>(height) == static_cast<std::size_t>(width);
  if (!fills) throw win::VbError(win::vbErrInvalidPicture);
  auto picture = std::make_shared<imaging::Picture>();
  picture->width = width;
  picture->height = height;
  picture->widthHimetric = imaging::PixelsToHimetric(width);
  picture->heightHimetric = imaging::PixelsToHimetric(height);
  picture->rgba = std::move(rgba);
  return picture;
}

int PictureWidth(const StdPicture& picture) { return picture ? picture->widthHimetric : 0; }
int PictureHeight(const StdPicture& picture) { return picture ? picture->heightHimetric : 0; }

int HimetricToTwips(int himetric) { return Scale(himetric, 1440.0 / 2540.0); }
int TwipsToHimetric(int twips) { return Scale(twips, 2540.0 / 1440.0); }

MouseIcon LoadCursor(std::span<const std::uint8_t> imageBytes, int hotspotX, int hotspotY) {
  CursorPicture cursor;
  cursor.image = LoadPicture(imageBytes);
  cursor.hotspotX = hotspotX;
  cursor.hotspotY = hotspotY;
  return std::make_shared<const CursorPicture>(std::move(cursor));
}

}  // namespace forms
