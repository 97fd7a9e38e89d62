#pragma once
// The file formats the pictures are kept in: PNG with alpha, GIF (for the About box logo, a
// GIF as it always was), baseline JPEG (the colour band) and the 16-colour Windows bitmap of
// the toolbar button.

#include <array>
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace painter {

std::vector<std::uint8_t> EncodePngRgba(const Canvas& canvas);
// Opaque, on a 6 x 6 x 6 colour cube with greys, ordered-dithered so that gradients stay smooth.
std::vector<std::uint8_t> EncodeGif(const Canvas& canvas);
// 4 bits a pixel; every pixel of the canvas must be one of the 16 palette colours.
// Baseline, opaque (alpha is dropped).
std::vector<std::uint8_t> EncodeJpeg(const Canvas& canvas, int quality);
std::vector<std::uint8_t> EncodeBmp4(const Canvas& canvas, const std::array<Rgba, 16>& palette);

}  // namespace painter
