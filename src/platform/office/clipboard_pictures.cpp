/*
 * Moves pictures through the clipboard as whole image files held in byte strings. Storing encodes
 * the RGBA pixels as a PNG; reading passes whatever bytes are there to the picture loader.
 */
#include "office/clipboard_pictures.h"

#include <optional>
#include <span>
#include <string>

#include "imaging/png_codec.h"

namespace office {

void SetClipboardPicture(const imaging::Picture& picture, std::uint32_t format) {
  imaging::PngImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.layout = imaging::PngPixelLayout::RgbAlpha;
  image.pixels = picture.rgba;
  const std::vector<std::uint8_t> file = imaging::EncodePng(image);
  win::SetClipboardData(format, std::string(file.begin(), file.end()));
}

std::shared_ptr<const imaging::Picture> GetClipboardPicture(std::uint32_t format) {
  const std::optional<std::string> data = win::GetClipboardData(format);
  // Null means only that the format is absent; unreadable bytes raise the loader's error instead.
  if (!data) return nullptr;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->data());
  return std::make_shared<const imaging::Picture>(imaging::LoadPicture(std::span(bytes, data->size())));
}

}  // namespace office
