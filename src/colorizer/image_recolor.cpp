#include "colorizer/image_recolor.h"

#include <utility>

#include "colorizer/bmp_recolor.h"
#include "colorizer/gif_recolor.h"
#include "colorizer/png_recolor.h"
#include "imaging/image_format.h"
#include "win/vb_error.h"

namespace colorizer {

std::vector<std::uint8_t> RecolorImage(std::vector<std::uint8_t> file, const ColorTransform& transform, int jpegQuality,
                                       std::optional<JpegPixels>& jpegPixels) {
  jpegPixels.reset();
  switch (imaging::DetectFormat(file)) {
    case imaging::ImageFormat::Gif:
      return RecolorGif(std::move(file), transform);
    case imaging::ImageFormat::Jpeg: {
      JpegPixels pixels;
      std::vector<std::uint8_t> result = RecolorJpeg(file, transform, jpegQuality, pixels);
      jpegPixels = std::move(pixels);
      return result;
    }
    case imaging::ImageFormat::Png:
      return RecolorPng(std::move(file), transform);
    case imaging::ImageFormat::Bmp:
      return RecolorBmp(std::move(file), transform);
    case imaging::ImageFormat::Unknown:
      break;
  }
  throw win::VbError(win::vbErrInvalidPicture, "Not a GIF, JPEG, PNG or BMP image");
}

}  // namespace colorizer
