#pragma once
// Decoding and encoding of grey and truecolour PNG over libpng, alpha kept, 8 or 16 bits
// per sample, interlaced files read. Palette PNGs are recoloured through their palette
// instead (png_walker.h); the decoder expands them for display.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/png_walker.h"

namespace imaging {

enum class PngPixelLayout { Grey, GreyAlpha, Rgb, RgbAlpha };

struct PngImage {
  int width = 0;
  int height = 0;
  PngPixelLayout layout = PngPixelLayout::Rgb;
  int bitDepth = 8;                    // 8 or 16; 16-bit samples are native-endian std::uint16_t in `pixels`
  std::vector<std::uint8_t> pixels{};  // rows without padding, top to bottom
  // The source's ancillary chunks that stay valid when the pixels change (gAMA, cHRM, sRGB,
  // iCCP, cICP, pHYs, text, eXIf and unknown safe-to-copy chunks), whole chunks with length
  // and CRC, split by whether they stood before or after the image data. Written back by
  // EncodePng.
  std::vector<std::uint8_t> chunksBeforeData{};
  std::vector<std::uint8_t> chunksAfterData{};
};

int SamplesPerPixel(PngPixelLayout layout);

// Decodes a grey or truecolour PNG in its own layout and depth. Grey below 8 bits becomes
// 8-bit grey; a tRNS colour key becomes an alpha channel. With `expandPalette`, a palette
// PNG becomes 8-bit Rgb or RgbAlpha (with its tRNS); without, it is refused, since it must
// be recoloured through its palette. Raises win::VbError(481) for bad or truncated files,
// bad CRCs, palette indices beyond the palette and sizes beyond the bounds.
PngImage DecodePng(std::span<const std::uint8_t> bytes, bool expandPalette = false);

// Encodes `image` non-interlaced in its layout and depth, with its carried chunks.
std::vector<std::uint8_t> EncodePng(const PngImage& image);

// Raises win::VbError(481) when an index of a palette PNG lies beyond its palette, reading a row
// at a time.
void CheckPngPaletteIndices(std::span<const std::uint8_t> bytes);

// The row-at-a-time forms of the two, so that recolouring a large image holds a row of it rather
// than the whole. Rows are PngRowBytes long, 16-bit samples native-endian words as above; a row
// buffer should be std::uint16_t storage for 16-bit images. Both raise win::VbError(481).
std::size_t PngRowBytes(const PngImage& header);

class PngRowReader {
 public:
  // Reads up to the first row. An interlaced file, whose rows come in seven passes, is decoded
  // whole here and handed out row by row.
  PngRowReader(std::span<const std::uint8_t> bytes, bool expandPalette = false);
  ~PngRowReader();
  PngRowReader(const PngRowReader&) = delete;
  PngRowReader& operator=(const PngRowReader&) = delete;

  // As DecodePng gives it, without pixels; a palette image as its indices, one a byte, which
  // DecodePng then checks and expands.
  const PngImage& Header() const { return m_header; }
  const PngLayout& Layout() const;
  void ReadRow(std::uint8_t* row);
  // After the last row: the rest of the file.
  void Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
  PngImage m_header;
};

class PngRowWriter {
 public:
  // Writes the header and the chunks carried before the data.
  explicit PngRowWriter(const PngImage& header);
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  void WriteRow(const std::uint8_t* row);
  // After the last row: the whole file.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace imaging
