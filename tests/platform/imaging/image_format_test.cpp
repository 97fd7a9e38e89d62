/*
 * Runs signatures, format names and image sizes through the format and limit functions. Each test
 * stands alone and shares no state; two walk a table of cases and print the failing one, so a new
 * case is a new table row.
 */
#include "imaging/image_format.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/image_limits.h"
#include "win/vb_error.h"

namespace {

using imaging::ImageFormat;

TEST(ImageFormat, DetectsBySignatureOnly) {
  // A literal is cut at its first zero byte on its way into std::string, so "BM\x36\x00" arrives
  // as three bytes.
  const struct {
    std::string bytes;
    ImageFormat format;
  } cases[] = {
      {"GIF87a\x01\x00", ImageFormat::Gif},
      {"GIF89a", ImageFormat::Gif},
      {"GIF88a", ImageFormat::Unknown},
      {"GIF8", ImageFormat::Unknown},
      {"\xFF\xD8\xFF\xE0", ImageFormat::Jpeg},
      {"\xFF\xD8\xFF", ImageFormat::Jpeg},
      {"\xFF\xD8", ImageFormat::Unknown},
      {"\x89PNG\r\n\x1A\n", ImageFormat::Png},
      {"\x89PNG\n\r\x1A\n", ImageFormat::Unknown},
      {"BM\x36\x00", ImageFormat::Bmp},
      {"BA", ImageFormat::Unknown},
      {"B", ImageFormat::Unknown},
      {"", ImageFormat::Unknown},
      {"<html>", ImageFormat::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(imaging::DetectFormat(std::span(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size())),
              c.format)
        << c.bytes;
}

TEST(ImageFormat, NamesForMessages) {
  EXPECT_EQ(imaging::FormatName(ImageFormat::Gif), "GIF");
  EXPECT_EQ(imaging::FormatName(ImageFormat::Jpeg), "JPEG");
  EXPECT_EQ(imaging::FormatName(ImageFormat::Png), "PNG");
  EXPECT_EQ(imaging::FormatName(ImageFormat::Bmp), "BMP");
  EXPECT_EQ(imaging::FormatName(ImageFormat::Unknown), "unknown");
}

TEST(ImageLimits, BoundsSidesAndPixelCount) {
  // 10000 x 10000 is exactly 100,000,000 pixels and passes, one more row fails. The 2^32 square
  // guards against a wrapping product: in 64 bits it would come out as 0 pixels.
  const struct {
    std::uint64_t width, height;
    const char* description;  // empty when accepted
  } cases[] = {
      {1, 1, ""},
      {65535, 1525, ""},  // 99.9 megapixels
      {10000, 10000, ""},
      {10000, 10001, "PNG image too large (10000 x 10001 pixels)"},
      {65536, 1, "PNG image too large (65536 x 1 pixels)"},
      {1, 65536, "PNG image too large (1 x 65536 pixels)"},
      {65535, 65535, "PNG image too large (65535 x 65535 pixels)"},
      {std::uint64_t{1} << 32, std::uint64_t{1} << 32, "PNG image too large (4294967296 x 4294967296 pixels)"},
      {0, 5, "PNG image without pixels (0 x 5 pixels)"},
      {5, 0, "PNG image without pixels (5 x 0 pixels)"},
  };
  for (const auto& c : cases) {
    // Stays empty unless the check throws, so the one comparison below covers both accepted and
    // refused sizes.
    std::string error;
    try {
      imaging::CheckImageSize("PNG", c.width, c.height);
    } catch (const win::VbError& e) {
      EXPECT_EQ(e.Number(), 481);
      error = e.Description();
    }
    EXPECT_EQ(error, c.description) << c.width << " x " << c.height;
  }
}

}  // namespace
