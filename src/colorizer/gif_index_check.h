#pragma once
// A GIF frame whose LZW code size allows more colours than its table has can name pixel
// indices outside the table, which decoders answer in different ways. Such frames are
// checked by following the LZW codes without producing pixels: every index a frame yields
// is built from its literal codes, so checking those checks them all. Frames whose table
// covers every literal need no check, which keeps the cost of a typical GIF at its walk.

#include <cstdint>
#include <span>

#include "imaging/gif_walker.h"

namespace colorizer {

// Raises win::VbError(481) for an index outside its frame's colour table and for LZW data
// that is not a valid code stream.
void CheckGifIndices(std::span<const std::uint8_t> file, const imaging::GifLayout& layout);

}  // namespace colorizer
