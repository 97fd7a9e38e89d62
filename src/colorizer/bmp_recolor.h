#pragma once
// BMP recolouring inside a copy of the file: a palette bitmap through its palette, the
// others through the colour bits of their pixels, so headers, alpha and unused bits stay.

#include <cstdint>
#include <vector>

#include "colorizer/color_transform.h"

namespace colorizer {

// Takes the whole file and gives it back recoloured; raises win::VbError(481) for a bad one.
std::vector<std::uint8_t> RecolorBmp(std::vector<std::uint8_t> file, const ColorTransform& transform);

}  // namespace colorizer
