/*
 * Finds the colour tables of a GIF, has the pixel indices checked, and then maps each table in
 * place in the buffer it was given.
 */
#include "colorizer/gif_recolor.h"

#include <span>

#include "colorizer/gif_index_check.h"
#include "imaging/gif_walker.h"

namespace colorizer {

std::vector<std::uint8_t> RecolorGif(std::vector<std::uint8_t> file, const ColorTransform& transform) {
  const imaging::GifLayout layout = imaging::WalkGif(file);
  CheckGifIndices(file, layout);
  // An entry takes three bytes, so a table of 4 entries spans 12.
  for (const imaging::GifColorTable& table : layout.tables)
    transform.MapPalette(
        std::span<std::uint8_t>(file).subspan(table.offset, static_cast<std::size_t>(table.entries) * 3), 3,
        ColorTransform::Order::Rgb);
  return file;
}

}  // namespace colorizer
