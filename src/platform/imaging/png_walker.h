#pragma once
// A walk over the chunks of a PNG file with every CRC checked. A palette PNG is recoloured
// by rewriting its PLTE entries in place and then its CRC; the image data stays as it is.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace imaging {

struct PngChunk {
  std::size_t offset = 0;  // of the 4-byte length field
  std::uint32_t length = 0;
  std::string type{};  // "IHDR", "PLTE", ...
  std::size_t DataOffset() const { return offset + 8; }
  std::size_t CrcOffset() const { return offset + 8 + length; }
  std::size_t End() const { return offset + 12 + length; }
};

// PNG colour types as IHDR carries them.
enum PngColorType : int {
  kPngGrey = 0,
  kPngRgb = 2,
  kPngPalette = 3,
  kPngGreyAlpha = 4,
  kPngRgbAlpha = 6,
};

struct PngLayout {
  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colorType = 0;
  bool interlaced = false;
  std::vector<PngChunk> chunks{};  // in file order, IHDR first, IEND last
  int palette = -1;                // index of PLTE in `chunks`, -1 without one
  int paletteEntries = 0;          // R, G, B triples from chunks[palette].DataOffset()
  int transparency = -1;           // index of tRNS in `chunks`, -1 without one
};

// Walks the whole file. Raises win::VbError(481) with a description for: a bad signature,
// truncation, a bad CRC, IHDR missing or not first, an invalid IHDR, a palette image without
// PLTE, a PLTE of the wrong length or with more entries than the bit depth can index, a tRNS
// with more entries than the palette, a missing IDAT or IEND, and sizes beyond the bounds.
PngLayout WalkPng(std::span<const std::uint8_t> bytes);

// The CRC-32 of a chunk's type and data, as stored after them.
std::uint32_t PngCrc(std::span<const std::uint8_t> typeAndData);

// Recomputes and stores the CRC of `chunk` inside `file`, after its data was rewritten.
void UpdatePngCrc(std::span<std::uint8_t> file, const PngChunk& chunk);

}  // namespace imaging
