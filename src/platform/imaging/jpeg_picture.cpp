#include "imaging/jpeg_picture.h"

#include <utility>

#include "win/vb_error.h"

namespace imaging {

Picture JpegPicture(JpegReader& reader, std::vector<std::uint8_t> pixels) {
  Picture picture;
  picture.format = ImageFormat::Jpeg;
  picture.width = reader.Info().width;
  picture.height = reader.Info().height;
  picture.widthHimetric = PixelsToHimetric(picture.width);
  picture.heightHimetric = PixelsToHimetric(picture.height);
  reader.OutputRgba();
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
  picture.rgba = std::move(pixels);
  picture.rgba.resize(stride * static_cast<std::size_t>(picture.height));
  const std::span<std::uint8_t> rows(picture.rgba);
  for (int row = 0; row < picture.height;) {
    const int got = reader.ReadRows(rows.subspan(static_cast<std::size_t>(row) * stride), stride, picture.height - row);
    if (got == 0) throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
    row += got;
  }
  return picture;
}

}  // namespace imaging
