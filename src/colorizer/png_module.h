#pragma once
// The component's PNG recolouring lives in a module of its own beside the server library, so that
// a process recolouring JPEG, GIF and BMP files never loads libpng and zlib. The server loads it
// the first time it meets a PNG (png_module_loader.cpp); the engine its tests link has it inside.

#include <cstdint>
#include <vector>

#include "colorizer/color_transform.h"

namespace colorizer {

using PngRecolorer = std::vector<std::uint8_t> (*)(std::vector<std::uint8_t> file, const ColorTransform& transform);

// The module's one entry point, found by this name: it gives the module's RecolorPng.
inline constexpr const char* kPngRecolorerEntry = "TinctoriaPngRecolorer";

}  // namespace colorizer

extern "C" colorizer::PngRecolorer TinctoriaPngRecolorer();
