#include "colorizer/png_recolor.h"

#include <algorithm>
#include <future>
#include <span>

#include "imaging/png_codec.h"
#include "imaging/png_walker.h"

namespace colorizer {
namespace {

constexpr int kBandRows = 64;

}  // namespace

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

  // A band of rows at a time, so that a small file of a large image does not take the image's
  // memory. A second thread decodes and recolours the next band while this one encodes the
  // last, which costs about as much.
  imaging::PngRowReader reader(file);
  const imaging::PngImage& header = reader.Header();
  imaging::PngRowWriter writer(header);
  const int channels = imaging::SamplesPerPixel(header.layout);
  const std::size_t samples = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(channels);
  // The words of 16-bit rows, or the bytes of 8-bit ones.
  std::vector<std::uint16_t> bands[2] = {std::vector<std::uint16_t>(samples * kBandRows),
                                         std::vector<std::uint16_t>(samples * kBandRows)};
  const auto rowOf = [&](int band, int row) { return bands[band].data() + samples * static_cast<std::size_t>(row); };
  const auto recolour = [&](int band, int rows) {
    for (int row = 0; row < rows; ++row) {
      std::uint16_t* words = rowOf(band, row);
      reader.ReadRow(reinterpret_cast<std::uint8_t*>(words));
      if (header.bitDepth == 16)
        transform.Apply(std::span<std::uint16_t>(words, samples), channels);
      else
        transform.Apply(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(words), samples), channels);
    }
  };
  const int height = header.height;
  std::future<void> recoloured = std::async(std::launch::deferred, recolour, 0, std::min(kBandRows, height));
  for (int first = 0, band = 0; first < height; first += kBandRows, band = 1 - band) {
    recoloured.get();
    const int rows = std::min(kBandRows, height - first);
    if (first + rows < height)
      recoloured = std::async(std::launch::async, recolour, 1 - band, std::min(kBandRows, height - first - rows));
    for (int row = 0; row < rows; ++row) writer.WriteRow(reinterpret_cast<std::uint8_t*>(rowOf(band, row)));
  }
  reader.Finish();
  return writer.Finish();
}

}  // namespace colorizer
