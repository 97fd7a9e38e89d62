#include "gui/picture_image.h"

#include <cstring>

#include "gui/twips.h"

namespace gui {

namespace {

bool HoldsItsRows(const imaging::Picture& picture) {
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  return picture.width > 0 && picture.height > 0 && picture.rgba.size() >= rowBytes * picture.height;
}

void ReleasePicture(void* kept) { delete static_cast<forms::StdPicture*>(kept); }

}  // namespace

QImage ToQImage(const imaging::Picture& picture) {
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  if (!HoldsItsRows(picture)) return {};
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  if (image.isNull()) return {};
  for (int y = 0; y < picture.height; ++y) std::memcpy(image.scanLine(y), picture.rgba.data() + rowBytes * y, rowBytes);
  return image;
}

QPixmap ToPixmap(const forms::StdPicture& picture) {
  if (!picture || !HoldsItsRows(*picture)) return {};
  // The pixmap shares the picture's own rows, which live as long as it does: a large photo's
  // copy and conversion would cost as much as decoding it, and painting converts only what is
  // shown.
  const QImage rows(picture->rgba.data(), picture->width, picture->height, static_cast<qsizetype>(picture->width) * 4,
                    QImage::Format_RGBA8888, ReleasePicture, new forms::StdPicture(picture));
  return QPixmap::fromImage(rows, Qt::NoFormatConversion);
}

QSize DisplaySize(const forms::StdPicture& picture, int twipsPerPixel) {
  if (!picture) return {};
  return {TwipsToPixels(forms::HimetricToTwips(forms::PictureWidth(picture)), twipsPerPixel),
          TwipsToPixels(forms::HimetricToTwips(forms::PictureHeight(picture)), twipsPerPixel)};
}

}  // namespace gui
