/*
 * Checks a bitmap file's headers into a BmpLayout, then uses that layout to decode the pixels to
 * RGBA or to write new colours over them. WalkBmp has to run first on the same bytes: DecodeBmp
 * makes no bounds checks and relies on the offsets, masks and palette indices verified there.
 * ReplaceBmpColors compares its buffers with the layout again, as they arrive separately. Both
 * turn rows through StoredRow and convert the samples of 16 and 32 bit pixels through Channel.
 */
#include "imaging/bmp_codec.h"

#include <bit>
#include <string>

#include "imaging/byte_order.h"
#include "imaging/image_error.h"
#include "imaging/image_format.h"
#include "imaging/image_limits.h"
#include "win/vb_error.h"

namespace imaging {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

[[noreturn]] void Truncated() { RaiseImageError("Truncated BMP file"); }

// The end is 64 bits wide, so that sums of 32-bit header fields do not wrap before they are
// compared.
void Need(std::span<const std::uint8_t> bytes, std::uint64_t end) {
  if (end > bytes.size()) Truncated();
}

// Once the trailing zeros are shifted out, an unbroken run of ones shares no bit with itself plus
// one: 0x7C00 gives 0x1F, and 0x1F & 0x20 is 0. 0x5000 gives 5, and 5 & 6 is 4, so it is refused.
bool ContiguousMask(std::uint32_t mask) {
  if (mask == 0) return false;
  const std::uint32_t shifted = mask >> std::countr_zero(mask);
  return (shifted & (shifted + 1)) == 0;
}

// Reads from `at` only for BI_BITFIELDS, so the caller need not have checked that place otherwise.
// Without bit fields the alpha mask stays 0, and the spare bits of a pixel are not taken for
// alpha.
void ReadMasks(BmpLayout& layout, std::uint32_t compression, std::span<const std::uint8_t> bytes, std::size_t at,
               bool withAlpha) {
  if (compression == kBiBitfields) {
    layout.redMask = LoadLe32(bytes, at);
    layout.greenMask = LoadLe32(bytes, at + 4);
    layout.blueMask = LoadLe32(bytes, at + 8);
    if (withAlpha) layout.alphaMask = LoadLe32(bytes, at + 12);
  } else if (layout.bitCount == 16) {
    layout.redMask = 0x7C00;
    layout.greenMask = 0x03E0;
    layout.blueMask = 0x001F;
  } else {
    layout.redMask = 0x00FF0000;
    layout.greenMask = 0x0000FF00;
    layout.blueMask = 0x000000FF;
  }
  // Computed in 64 bits because a 32-bit value cannot be shifted by 32.
  const std::uint64_t limit = (std::uint64_t{1} << layout.bitCount) - 1;
  const std::uint32_t masks[] = {layout.redMask, layout.greenMask, layout.blueMask};
  // Starting from the alpha mask refuses a colour mask that overlaps it as well as one that
  // overlaps another colour.
  std::uint64_t seen = layout.alphaMask;
  for (std::uint32_t mask : masks) {
    // A zero colour mask fails here too, which keeps Channel::Decode from dividing by zero.
    if (!ContiguousMask(mask) || (mask & seen) != 0 || mask > limit) RaiseImageError("Invalid BMP colour masks");
    seen |= mask;
  }
  if ((layout.alphaMask != 0 && !ContiguousMask(layout.alphaMask)) || layout.alphaMask > limit)
    RaiseImageError("Invalid BMP colour masks");
}

void CheckPaletteIndices(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
  // A full palette has an entry for any index the bits can form, so the scan is needed only for a
  // short one.
  if (layout.paletteEntries >= (1 << layout.bitCount)) return;
  const int perByte = 8 / layout.bitCount;
  const std::uint8_t valueMask = static_cast<std::uint8_t>((1 << layout.bitCount) - 1);
  // Rows are taken in stored order, since only the values matter here. Padding bits past the width
  // are not looked at.
  for (int y = 0; y < layout.height; ++y) {
    const std::uint8_t* row = bytes.data() + layout.pixelOffset + layout.stride * static_cast<std::size_t>(y);
    for (int x = 0; x < layout.width; ++x) {
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0.
      const int shift = 8 - layout.bitCount * (x % perByte + 1);
      if (((row[x / perByte] >> shift) & valueMask) >= layout.paletteEntries)
        RaiseImageError("BMP palette index out of range");
    }
  }
}

// Samples of a mask scaled to 8 bits and back, rounded, so that 8 -> n -> 8 bits is exact.
struct Channel {
  int shift = 0;
  std::uint32_t max = 0;
  // A zero mask gives shift 0 and max 0, so a Channel can be built for a layout without that mask;
  // Decode must then not be called, as it divides by max.
  explicit Channel(std::uint32_t mask) : shift(mask ? std::countr_zero(mask) : 0), max(mask ? mask >> shift : 0) {}
  std::uint8_t Decode(std::uint32_t pixel, std::uint32_t mask) const {
    const std::uint64_t v = (pixel & mask) >> shift;
    // Adding half the divisor rounds to nearest: 16 of a 5-bit channel gives (4080 + 15) / 31 =
    // 132, and Replace turns 132 back into (4092 + 127) / 255 = 16. The 64-bit product leaves room
    // for a mask of up to 32 bits.
    return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
  }
  // The channel's bits for `value`; a channel wider than 8 bits keeps its finer bits when
  // the value did not change, so that an unchanged colour stays exactly as it was.
  std::uint32_t Replace(std::uint32_t pixel, std::uint32_t mask, std::uint8_t value) const {
    // In a 10-bit channel both 514 and 515 decode to 128, and encoding 128 gives 514; without this
    // test an untouched 515 would change.
    if (Decode(pixel, mask) == value) return pixel & mask;
    return static_cast<std::uint32_t>((std::uint64_t{value} * max + 127) / 255) << shift;
  }
};

// Handles 16 and 32 bits only; 24-bit pixels are handled as separate bytes by the callers.
std::uint32_t LoadPixel(const std::uint8_t* p, int bitCount) {
  return bitCount == 16
             ? static_cast<std::uint32_t>(p[0] | p[1] << 8)
             : std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Maps a row counted from the top to its place in the file: in a bottom-up bitmap of 3 rows, y = 0
// is stored row 2.
std::size_t StoredRow(const BmpLayout& layout, int y) {
  return static_cast<std::size_t>(layout.topDown ? y : layout.height - 1 - y);
}

}  // namespace

BmpLayout WalkBmp(std::span<const std::uint8_t> bytes) {
  if (DetectFormat(bytes) != ImageFormat::Bmp) RaiseImageError("Not a BMP file");
  // Covers the pixel offset at 10 and the header size at 14, the two fields needed before the kind
  // of header is known.
  Need(bytes, kFileHeaderSize + 4);
  BmpLayout layout;
  layout.pixelOffset = LoadLe32(bytes, 10);
  layout.headerSize = LoadLe32(bytes, kFileHeaderSize);
  const std::size_t h = kFileHeaderSize;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (layout.headerSize == 12) {
    Need(bytes, h + 12);
    // The core header's sizes are unsigned 16-bit fields, so such a bitmap is always bottom-up;
    // its colorsUsed stays 0, which means a full palette.
    width = LoadLe16(bytes, h + 4);
    height = LoadLe16(bytes, h + 6);
    layout.bitCount = LoadLe16(bytes, h + 10);
    layout.paletteEntrySize = 3;
  } else if (layout.headerSize == 40 || layout.headerSize == 52 || layout.headerSize == 56 ||
             layout.headerSize == 108 || layout.headerSize == 124) {
    Need(bytes, h + layout.headerSize);
    width = static_cast<std::int32_t>(LoadLe32(bytes, h + 4));
    height = static_cast<std::int32_t>(LoadLe32(bytes, h + 8));
    layout.bitCount = LoadLe16(bytes, h + 14);
    compression = LoadLe32(bytes, h + 16);
    colorsUsed = LoadLe32(bytes, h + 32);
    layout.paletteEntrySize = 4;
  } else {
    RaiseImageError("Unsupported BMP header of " + std::to_string(layout.headerSize) + " bytes");
  }
  if (compression != kBiRgb && compression != kBiBitfields) RaiseImageError("Compressed BMP files are not supported");
  const int bits = layout.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    RaiseImageError("Unsupported BMP bit depth " + std::to_string(bits));
  if (compression == kBiBitfields && bits != 16 && bits != 32) RaiseImageError("Invalid BMP colour masks");
  if ((layout.headerSize == 12 && bits == 16) || (layout.headerSize == 12 && bits == 32))
    RaiseImageError("Unsupported BMP bit depth " + std::to_string(bits));
  layout.topDown = height < 0;
  // Height is held in 64 bits, so even the lowest 32-bit value can be negated.
  if (height < 0) height = -height;
  if (width < 0) RaiseImageError("Invalid BMP width");
  CheckImageSize("BMP", static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);

  std::size_t afterHeader = h + layout.headerSize;
  if (bits >= 16) {
    // A plain info header keeps its masks after it; the later headers hold them inside.
    const bool masksAfter = layout.headerSize == 40 && compression == kBiBitfields;
    if (masksAfter) Need(bytes, afterHeader + 12);
    // The three colour masks fill header bytes 40 to 51 and alpha 52 to 55, so only headers of 56
    // bytes or more have an alpha mask.
    ReadMasks(layout, compression, bytes, masksAfter ? afterHeader : h + 40, layout.headerSize >= 56);
    if (masksAfter) afterHeader += 12;
  } else {
    const int most = 1 << bits;
    // Compared while still unsigned, so that a huge count cannot turn negative in the cast below.
    if (colorsUsed > static_cast<std::uint32_t>(most)) RaiseImageError("BMP palette larger than its bit depth allows");
    layout.paletteEntries = colorsUsed == 0 ? most : static_cast<int>(colorsUsed);
    layout.paletteOffset = afterHeader;
    afterHeader += static_cast<std::size_t>(layout.paletteEntries) * layout.paletteEntrySize;
    Need(bytes, afterHeader);
  }
  // A gap before the pixels is accepted. An earlier start is refused, as writing pixels would then
  // overwrite the masks or the palette.
  if (layout.pixelOffset < afterHeader) RaiseImageError("BMP pixel data overlaps its headers");
  // Rounds the row's bits up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 words, so 16 bytes of which the last is padding.
  layout.stride = (static_cast<std::size_t>(layout.width) * bits + 31) / 32 * 4;
  Need(bytes,
       static_cast<std::uint64_t>(layout.pixelOffset) + layout.stride * static_cast<std::uint64_t>(layout.height));
  // Has to follow the extent check above, because the scan reads every row.
  if (bits <= 8) CheckPaletteIndices(bytes, layout);
  return layout;
}

std::vector<std::uint8_t> DecodeBmp(std::span<const std::uint8_t> bytes, const BmpLayout& layout) {
  const std::size_t width = static_cast<std::size_t>(layout.width);
  std::vector<std::uint8_t> rgba(width * static_cast<std::size_t>(layout.height) * 4);
  const Channel red(layout.redMask), green(layout.greenMask), blue(layout.blueMask), alpha(layout.alphaMask);
  bool anyAlpha = false;
  for (int y = 0; y < layout.height; ++y) {
    const std::uint8_t* row = bytes.data() + layout.pixelOffset + layout.stride * StoredRow(layout, y);
    std::uint8_t* out = rgba.data() + width * 4 * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < width; ++x, out += 4) {
      if (layout.bitCount <= 8) {
        const int perByte = 8 / layout.bitCount;
        const int shift = 8 - layout.bitCount * (static_cast<int>(x) % perByte + 1);
        const int index = (row[x / perByte] >> shift) & ((1 << layout.bitCount) - 1);
        const std::uint8_t* entry =
            bytes.data() + layout.paletteOffset + static_cast<std::size_t>(index) * layout.paletteEntrySize;
        // Palette entries are stored blue first, hence the swapped order; a fourth byte, where
        // there is one, is ignored.
        out[0] = entry[2], out[1] = entry[1], out[2] = entry[0], out[3] = 255;
      } else if (layout.bitCount == 24) {
        const std::uint8_t* p = row + x * 3;
        out[0] = p[2], out[1] = p[1], out[2] = p[0], out[3] = 255;
      } else {
        const std::uint32_t pixel = LoadPixel(row + x * (layout.bitCount / 8), layout.bitCount);
        out[0] = red.Decode(pixel, layout.redMask);
        out[1] = green.Decode(pixel, layout.greenMask);
        out[2] = blue.Decode(pixel, layout.blueMask);
        out[3] = layout.alphaMask ? alpha.Decode(pixel, layout.alphaMask) : 255;
        // Tests the raw bits, not the decoded sample, since a wide alpha channel can hold a small
        // value that rounds to 0.
        anyAlpha = anyAlpha || (pixel & layout.alphaMask) != 0;
      }
    }
  }
  // Many writers leave the alpha bits zero; such a bitmap is opaque, not invisible.
  if (layout.alphaMask != 0 && !anyAlpha)
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

void ReplaceBmpColors(std::span<std::uint8_t> file, const BmpLayout& layout, std::span<const std::uint8_t> rgba) {
  const std::size_t width = static_cast<std::size_t>(layout.width);
  // Palette bitmaps are refused because their pixels hold indices, not colour bits that could be
  // replaced.
  if (layout.bitCount <= 8 || rgba.size() < width * static_cast<std::size_t>(layout.height) * 4 ||
      file.size() < layout.pixelOffset + layout.stride * static_cast<std::size_t>(layout.height))
    throw win::VbError(win::vbErrInvalidProcedureCall, "BMP pixels do not match the layout");
  const Channel red(layout.redMask), green(layout.greenMask), blue(layout.blueMask);
  const std::uint32_t colorBits = layout.redMask | layout.greenMask | layout.blueMask;
  const int bytesPerPixel = layout.bitCount / 8;
  for (int y = 0; y < layout.height; ++y) {
    std::uint8_t* row = file.data() + layout.pixelOffset + layout.stride * StoredRow(layout, y);
    const std::uint8_t* in = rgba.data() + width * 4 * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < width; ++x, in += 4) {
      std::uint8_t* p = row + x * bytesPerPixel;
      if (layout.bitCount == 24) {
        p[0] = in[2], p[1] = in[1], p[2] = in[0];
        continue;
      }
      const std::uint32_t old = LoadPixel(p, layout.bitCount);
      // Bits outside the three colour masks, alpha among them, are carried over from the old
      // pixel: in a 16-bit pixel with the default masks, bit 15 survives.
      const std::uint32_t pixel = (old & ~colorBits) | red.Replace(old, layout.redMask, in[0]) |
                                  green.Replace(old, layout.greenMask, in[1]) |
                                  blue.Replace(old, layout.blueMask, in[2]);
      // Writes the low byte first, matching LoadPixel; row padding is never written.
      for (int i = 0; i < bytesPerPixel; ++i) p[i] = static_cast<std::uint8_t>(pixel >> (8 * i));
    }
  }
}

}  // namespace imaging
