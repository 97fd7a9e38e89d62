#pragma once
// One image file recoloured in memory, in its own format, told by its first bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "colorizer/color_transform.h"
#include "colorizer/jpeg_recolor.h"

namespace colorizer {

// GIF, JPEG (at `jpegQuality`), PNG or BMP; anything else raises win::VbError(481). After a
// JPEG, `jpegPixels` (when there is one) holds the pixels written, for the next run of a chain.
// `watch` is told the result's bytes: a JPEG's as they are encoded, another format's once it
// is whole.
std::vector<std::uint8_t> RecolorImage(std::vector<std::uint8_t> file, const ColorTransform& transform, int jpegQuality,
                                       std::optional<JpegPixels>* jpegPixels, const imaging::OutputWatch& watch = {});

// The file at `path`, read as RecolorImage needs it: a JPEG piece by piece as it is decoded,
// any other whole. Raises as ReadImageFile and RecolorImage do.
std::vector<std::uint8_t> RecolorImageFile(const std::filesystem::path& path, const ColorTransform& transform,
                                           int jpegQuality, std::optional<JpegPixels>* jpegPixels,
                                           const imaging::OutputWatch& watch);

}  // namespace colorizer
