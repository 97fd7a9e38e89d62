#pragma once
// Decoding and encoding of grey and truecolour PNG over libpng, alpha kept, 8 or 16 bits
// per sample, interlaced files read. Palette PNGs are recoloured through their palette
// instead (png_walker.h); the decoder expands them for display.

#include <cstdint>
#include <span>
#include <vector>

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

}  // namespace imaging
