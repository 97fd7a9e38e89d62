#pragma once
// GIF recolouring by colour tables alone: the global and every local table are rewritten;
// the LZW data, extensions, transparency, frames, interlacing and comments stay byte for
// byte, so the result decodes to the same indices as the source.

#include <cstdint>
#include <vector>

#include "colorizer/color_transform.h"

namespace colorizer {

// Takes the whole file and gives it back recoloured; raises win::VbError(481) for a bad one.
std::vector<std::uint8_t> RecolorGif(std::vector<std::uint8_t> file, const ColorTransform& transform);

}  // namespace colorizer
