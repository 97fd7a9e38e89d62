#include "colorizer/png_recolor.h"

#include <span>

#include "imaging/png_codec.h"
#include "imaging/png_walker.h"

namespace colorizer {

std::vector<std::uint8_t> RecolorPng(std::vector<std::uint8_t> file, const ColorTransform& transform) {
  const imaging::PngLayout layout = imaging::WalkPng(file);
  if (layout.colorType == imaging::kPngPalette) {
    // Indices can leave the palette only when the bit depth reaches past it; only then does
    // the image data need decoding, which checks them.
    if ((1 << layout.bitDepth) > layout.paletteEntries) imaging::CheckPngPaletteIndices(file);
    const imaging::PngChunk& palette = layout.chunks[static_cast<std::size_t>(layout.palette)];
    transform.MapPalette(std::span<std::uint8_t>(file).subspan(palette.DataOffset(),
                                                               static_cast<std::size_t>(layout.paletteEntries) * 3),
                         3, ColorTransform::Order::Rgb);
    imaging::UpdatePngCrc(file, palette);
    return file;
  }

  // A row at a time, so that a small file of a large image does not take the image's memory.
  imaging::PngRowReader reader(file);
  const imaging::PngImage& header = reader.Header();
  imaging::PngRowWriter writer(header);
  const int channels = imaging::SamplesPerPixel(header.layout);
  const std::size_t samples = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(channels);
  std::vector<std::uint16_t> row(samples);  // the words of a 16-bit row, or the bytes of an 8-bit one
  auto* bytes = reinterpret_cast<std::uint8_t*>(row.data());
  for (int y = 0; y < header.height; ++y) {
    reader.ReadRow(bytes);
    if (header.bitDepth == 16)
      transform.Apply(std::span<std::uint16_t>(row), channels);
    else
      transform.Apply(std::span<std::uint8_t>(bytes, samples), channels);
    writer.WriteRow(bytes);
  }
  reader.Finish();
  return writer.Finish();
}

}  // namespace colorizer
