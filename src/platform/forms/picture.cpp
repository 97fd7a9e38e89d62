#include "forms/picture.h"

#include <cmath>
#include <utility>

namespace forms {

namespace {

int Scale(int value, double factor) { return static_cast<int>(std::lround(value * factor)); }

}  // namespace

StdPicture LoadPicture(std::string_view windowsPath) {
  if (windowsPath.empty()) return nullptr;
  return std::make_shared<const imaging::Picture>(imaging::LoadPicture(windowsPath));
}

StdPicture LoadPicture(std::span<const std::uint8_t> bytes) {
  return std::make_shared<const imaging::Picture>(imaging::LoadPicture(bytes));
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
