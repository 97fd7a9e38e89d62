/*
 * Recolours a BMP held in memory: WalkBmp finds its layout, then either the palette is mapped in
 * place or the pixels are decoded to RGBA, transformed and merged back.
 */
#include "colorizer/bmp_recolor.h"

#include <span>

#include "imaging/bmp_codec.h"

namespace colorizer {

std::vector<std::uint8_t> RecolorBmp(std::vector<std::uint8_t> file, const ColorTransform& transform) {
  const imaging::BmpLayout layout = imaging::WalkBmp(file);
  if (layout.bitCount <= 8) {
    const auto entrySize = static_cast<std::size_t>(layout.paletteEntrySize);
    // With 256 entries of 4 bytes, this covers 1024 bytes.
    transform.MapPalette(std::span<std::uint8_t>(file).subspan(
                             layout.paletteOffset, static_cast<std::size_t>(layout.paletteEntries) * entrySize),
                         entrySize, ColorTransform::Order::Bgr);
    return file;
  }
  std::vector<std::uint8_t> rgba = imaging::DecodeBmp(file, layout);
  transform.Apply(std::span<std::uint8_t>(rgba), 4);
  imaging::ReplaceBmpColors(file, layout, rgba);
  return file;
}

}  // namespace colorizer
