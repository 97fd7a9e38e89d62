/*
 * Checks a PNG file from its signature to IEND and records where every chunk lies, so that a
 * caller can find a chunk and patch its bytes in place. WalkPng bounds each chunk and checks its
 * CRC before a helper reads the data, and the helpers fill one shared PngLayout. They rely on file
 * order: palette checks need the colour type and depth from the header, and transparency checks
 * need the palette's entry count. After a patch, UpdatePngCrc makes the chunk pass the same CRC
 * check again.
 */
#include "imaging/png_walker.h"

#include <zlib.h>

#include "imaging/byte_order.h"
#include "imaging/image_error.h"
#include "imaging/image_format.h"
#include "imaging/image_limits.h"

namespace imaging {

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// PNG marks a chunk that readers must understand by a capital first letter, so an unknown "abCd"
// is passed over while an unknown "ABCD" is refused.
bool IsCritical(const std::string& type) { return type[0] >= 'A' && type[0] <= 'Z'; }

bool ValidDepth(int colorType, int depth) {
  switch (colorType) {
    case kPngGrey:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPngPalette:
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kPngRgb:
    case kPngGreyAlpha:
    case kPngRgbAlpha:
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

void ReadHeader(std::span<const std::uint8_t> bytes, const PngChunk& chunk, PngLayout& layout) {
  if (chunk.type != "IHDR") RaiseImageError("PNG file does not begin with its header");
  if (chunk.length != 13) RaiseImageError("Invalid PNG header");
  const std::size_t at = chunk.DataOffset();
  const std::uint32_t width = LoadBe32(bytes, at);
  const std::uint32_t height = LoadBe32(bytes, at + 4);
  layout.bitDepth = bytes[at + 8];
  layout.colorType = bytes[at + 9];
  // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only 0; byte 12
  // is 0 for plain rows or 1 for interlaced.
  if (!ValidDepth(layout.colorType, layout.bitDepth) || bytes[at + 10] != 0 || bytes[at + 11] != 0 ||
      bytes[at + 12] > 1)
    RaiseImageError("Invalid PNG header");
  // Runs on the unsigned values, before they are narrowed to int.
  CheckImageSize("PNG", width, height);
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);
  layout.interlaced = bytes[at + 12] == 1;
}

void ReadPalette(const PngChunk& chunk, int index, bool sawData, PngLayout& layout) {
  // The index doubles as a seen flag: once it is no longer -1, a second PLTE is refused.
  if (layout.palette >= 0 || sawData) RaiseImageError("Misplaced PNG palette");
  if (layout.colorType == kPngGrey || layout.colorType == kPngGreyAlpha) RaiseImageError("PNG palette in a grey image");
  const int entries = static_cast<int>(chunk.length / 3);
  // A 4-bit palette image can index 1 << 4 = 16 entries, so its PLTE holds at most 48 bytes. In a
  // truecolour image the depth sets no such limit, and 256 applies.
  const int limit = layout.colorType == kPngPalette ? 1 << layout.bitDepth : 256;
  if (chunk.length % 3 != 0 || entries == 0 || entries > limit)
    RaiseImageError("Invalid PNG palette of " + std::to_string(chunk.length) + " bytes");
  layout.palette = index;
  layout.paletteEntries = entries;
}

void ReadTransparency(const PngChunk& chunk, int index, bool sawData, PngLayout& layout) {
  if (layout.transparency >= 0 || sawData) RaiseImageError("Misplaced PNG transparency");
  bool valid = false;
  switch (layout.colorType) {
    case kPngPalette:
      if (layout.palette < 0) RaiseImageError("PNG transparency before the palette");
      // Fewer alpha bytes than entries are fine, since PNG treats the remaining entries as opaque.
      valid = chunk.length <= static_cast<std::uint32_t>(layout.paletteEntries);
      break;
    case kPngGrey:
      valid = chunk.length == 2;
      break;
    case kPngRgb:
      valid = chunk.length == 6;
      break;
    // Colour types with their own alpha channel leave `valid` false, so tRNS is refused there.
    default:
      break;
  }
  if (!valid) RaiseImageError("Invalid PNG transparency");
  layout.transparency = index;
}

}  // namespace

std::uint32_t PngCrc(std::span<const std::uint8_t> typeAndData) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), typeAndData.data(), static_cast<uInt>(typeAndData.size())));
}

void UpdatePngCrc(std::span<std::uint8_t> file, const PngChunk& chunk) {
  // The CRC covers the type and data but not the length field. For a 6-byte chunk at offset 33 it
  // runs over 10 bytes from 37 and is stored at 47.
  StoreBe32(file, chunk.CrcOffset(), PngCrc(file.subspan(chunk.offset + 4, chunk.length + 4)));
}

PngLayout WalkPng(std::span<const std::uint8_t> bytes) {
  if (DetectFormat(bytes) != ImageFormat::Png) RaiseImageError("Not a PNG file");
  PngLayout layout;
  std::size_t at = kSignatureSize;
  bool sawData = false;
  for (;;) {
    // The smallest chunk is 12 bytes: length, type and CRC around no data.
    if (bytes.size() - at < 12) RaiseImageError("Truncated PNG file");
    PngChunk chunk;
    chunk.offset = at;
    chunk.length = LoadBe32(bytes, at);
    chunk.type.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
    for (char c : chunk.type)
      if (!IsLetter(static_cast<std::uint8_t>(c)))
        RaiseImageError("Malformed PNG chunk at offset " + std::to_string(at));
    // Compares with what is left instead of adding to `at`, so a huge length cannot wrap. With 20
    // bytes left, at most 8 can be data. The CRC lines below rely on this bound.
    if (chunk.length > kMaxChunkLength || bytes.size() - at - 12 < chunk.length) RaiseImageError("Truncated PNG file");
    if (PngCrc(bytes.subspan(at + 4, chunk.length + 4)) != LoadBe32(bytes, chunk.CrcOffset()))
      RaiseImageError("Bad CRC in PNG chunk " + chunk.type);
    const int index = static_cast<int>(layout.chunks.size());
    layout.chunks.push_back(chunk);
    at = chunk.End();

    // The first chunk goes to ReadHeader whatever its type, which refuses anything but IHDR.
    if (index == 0) {
      ReadHeader(bytes, chunk, layout);
    } else if (chunk.type == "IHDR") {
      RaiseImageError("Second PNG header");
    } else if (chunk.type == "PLTE") {
      ReadPalette(chunk, index, sawData, layout);
    } else if (chunk.type == "tRNS") {
      ReadTransparency(chunk, index, sawData, layout);
    } else if (chunk.type == "IDAT") {
      if (layout.colorType == kPngPalette && layout.palette < 0) RaiseImageError("PNG palette image without a palette");
      sawData = true;
    } else if (chunk.type == "IEND") {
      // The only way out of the loop without an error; a file lacking IEND runs on into the
      // truncation check.
      break;
    } else if (IsCritical(chunk.type)) {
      RaiseImageError("Unsupported PNG chunk " + chunk.type);
    }
  }
  if (!sawData) RaiseImageError("PNG file without image data");
  return layout;
}

}  // namespace imaging
