#pragma once
// PNG recolouring: a palette PNG through its PLTE chunk (its tRNS and image data kept as
// they are); grey and truecolour PNGs through their pixels, in their own layout and bit
// depth, alpha and the ancillary chunks kept.

#include <cstdint>
#include <vector>

#include "colorizer/color_transform.h"

namespace colorizer {

// Takes the whole file and gives it back recoloured; raises win::VbError(481) for a bad one.
std::vector<std::uint8_t> RecolorPng(std::vector<std::uint8_t> file, const ColorTransform& transform);

}  // namespace colorizer
