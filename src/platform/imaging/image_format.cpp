/*
 * Tells the format by comparing the leading bytes with fixed signatures, and names it for
 * messages. Input shorter than a signature fails that comparison, so an empty file comes out as
 * Unknown.
 */
#include "imaging/image_format.h"

#include <algorithm>
#include <array>

namespace imaging {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  // The size test must come first, since std::equal reads as many bytes as the prefix has.
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

ImageFormat DetectFormat(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 6> kGif87a{'G', 'I', 'F', '8', '7', 'a'};
  static constexpr std::array<std::uint8_t, 6> kGif89a{'G', 'I', 'F', '8', '9', 'a'};
  static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
  static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::array<std::uint8_t, 2> kBmp{'B', 'M'};
  // The signatures of different formats start with different bytes, so the order of these tests
  // does not affect the result.
  if (StartsWith(bytes, kGif87a) || StartsWith(bytes, kGif89a)) return ImageFormat::Gif;
  if (StartsWith(bytes, kJpeg)) return ImageFormat::Jpeg;
  if (StartsWith(bytes, kPng)) return ImageFormat::Png;
  if (StartsWith(bytes, kBmp)) return ImageFormat::Bmp;
  return ImageFormat::Unknown;
}

std::string_view FormatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::Gif:
      return "GIF";
    case ImageFormat::Jpeg:
      return "JPEG";
    case ImageFormat::Png:
      return "PNG";
    case ImageFormat::Bmp:
      return "BMP";
    case ImageFormat::Unknown:
      // Leaves the switch for the final return, which also covers a value outside the enumeration.
      break;
  }
  return "unknown";
}

}  // namespace imaging
