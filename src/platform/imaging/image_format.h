#pragma once
// Which codec a file needs, told by its first bytes; the file name is never trusted.

#include <cstdint>
#include <span>
#include <string_view>

namespace imaging {

enum class ImageFormat { Unknown, Gif, Jpeg, Png, Bmp };

// GIF87a/GIF89a, the JPEG start-of-image marker, the PNG signature, or "BM".
ImageFormat DetectFormat(std::span<const std::uint8_t> bytes);

// "GIF", "JPEG", "PNG", "BMP" or "unknown", for messages.
std::string_view FormatName(ImageFormat format);

}  // namespace imaging
