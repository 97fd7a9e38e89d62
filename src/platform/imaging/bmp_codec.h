#pragma once
// Windows bitmaps, read and written by our own code: 1, 4 and 8 bits with a palette, 16 and
// 32 bits as BI_RGB or BI_BITFIELDS, 24 bits BI_RGB, bottom-up and top-down. A palette
// bitmap is recoloured by rewriting its palette in place; the others by replacing the
// colour bits of their pixels in a copy of the file, so that the headers (resolution, colour
// space, profile) and any alpha or unused bits stay as they were.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace imaging {

struct BmpLayout {
  int width = 0;
  int height = 0;  // always positive; see topDown
  bool topDown = false;
  int bitCount = 0;                                                       // 1, 4, 8, 16, 24 or 32
  std::size_t headerSize = 0;                                             // 12 (OS/2 core), 40, 52, 56, 108 or 124
  std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;  // for 16 and 32 bits
  std::size_t paletteOffset = 0;  // entries are B, G, R (and a reserved byte unless core)
  int paletteEntries = 0;
  int paletteEntrySize = 0;  // 4, or 3 for the OS/2 core header
  std::size_t pixelOffset = 0;
  std::size_t stride = 0;  // bytes per stored row, a multiple of 4
};

// Validates headers, sizes and the pixel array's extent, and for palette bitmaps that every
// pixel's index lies inside the palette. Raises win::VbError(481) with a description for a
// bad signature, truncation, an unknown header, RLE or embedded JPEG/PNG compression
// ("Compressed BMP files are not supported"), bad masks, an index out of range, and sizes
// beyond the bounds.
BmpLayout WalkBmp(std::span<const std::uint8_t> bytes);

// The pixels as R, G, B, A rows, top to bottom. Alpha is 255 unless the bitmap has an alpha
// mask whose bits are not zero everywhere.
std::vector<std::uint8_t> DecodeBmp(std::span<const std::uint8_t> bytes, const BmpLayout& layout);

// For 16, 24 and 32 bits: stores the R, G, B of `rgba` (rows top to bottom, 4 bytes a pixel)
// into the colour bits of `file`'s pixels, leaving every other bit and byte untouched.
void ReplaceBmpColors(std::span<std::uint8_t> file, const BmpLayout& layout, std::span<const std::uint8_t> rgba);

}  // namespace imaging
