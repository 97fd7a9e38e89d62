#include "colorizer/png_recolor.h"

#include <cstring>
#include <span>

#include "imaging/png_codec.h"
#include "imaging/png_walker.h"

namespace colorizer {

std::vector<std::uint8_t> RecolorPng(std::vector<std::uint8_t> file, const ColorTransform& transform) {
  const imaging::PngLayout layout = imaging::WalkPng(file);
  if (layout.colorType == imaging::kPngPalette) {
    // Indices can leave the palette only when the bit depth reaches past it; only then does
    // the image data need decoding, which checks them.
    if ((1 << layout.bitDepth) > layout.paletteEntries) imaging::DecodePng(file, true);
    const imaging::PngChunk& palette = layout.chunks[static_cast<std::size_t>(layout.palette)];
    transform.MapPalette(std::span<std::uint8_t>(file).subspan(palette.DataOffset(),
                                                               static_cast<std::size_t>(layout.paletteEntries) * 3),
                         3, ColorTransform::Order::Rgb);
    imaging::UpdatePngCrc(file, palette);
    return file;
  }

  imaging::PngImage image = imaging::DecodePng(file);
  file = {};
  const int channels = imaging::SamplesPerPixel(image.layout);
  if (image.bitDepth == 16) {
    // The decoder gives 16-bit samples as native-endian words in a byte buffer.
    std::vector<std::uint16_t> words(image.pixels.size() / 2);
    std::memcpy(words.data(), image.pixels.data(), words.size() * 2);
    transform.Apply(std::span<std::uint16_t>(words), channels);
    std::memcpy(image.pixels.data(), words.data(), words.size() * 2);
  } else {
    transform.Apply(std::span<std::uint8_t>(image.pixels), channels);
  }
  return imaging::EncodePng(image);
}

}  // namespace colorizer
