#include "gui/picture_image.h"

#include <cstring>

#include "gui/twips.h"

namespace gui {

QImage ToQImage(const imaging::Picture& picture) {
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < rowBytes * picture.height) return {};
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  if (image.isNull()) return {};
  for (int y = 0; y < picture.height; ++y) std::memcpy(image.scanLine(y), picture.rgba.data() + rowBytes * y, rowBytes);
  return image;
}

QPixmap ToPixmap(const forms::StdPicture& picture) {
  return picture ? QPixmap::fromImage(ToQImage(*picture)) : QPixmap();
}

QSize DisplaySize(const forms::StdPicture& picture, int twipsPerPixel) {
  if (!picture) return {};
  return {TwipsToPixels(forms::HimetricToTwips(forms::PictureWidth(picture)), twipsPerPixel),
          TwipsToPixels(forms::HimetricToTwips(forms::PictureHeight(picture)), twipsPerPixel)};
}

}  // namespace gui
