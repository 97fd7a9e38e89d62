#pragma once
// JPEG recolouring with only libjpeg-turbo's sequential parts left to it: one thread decodes
// (entropy decoding and the inverse DCT) into a ring of component planes, workers take band
// after band through upsampling and colour conversion into the image, the recolouring, and
// back through colour conversion, downsampling, the forward DCT and quantisation into a ring
// of coefficients, and the caller's thread codes those in order. Every step the workers take
// gives the bytes the library's own would, so the file is the one the row interface writes.

#include <cstdint>
#include <span>
#include <vector>

#include "colorizer/color_transform.h"
#include "colorizer/jpeg_recolor.h"
#include "imaging/jpeg_planes.h"
#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"

namespace colorizer {

// With `reader` (nothing read from it yet): decodes it, recolours and encodes at `quality`;
// the recoloured pixels go to `image` (rows of the image as `info` describes it), or, when it
// is empty, stay in each worker's band. Without `reader`: recolours `image` in place and
// encodes it. `layout` is the planes' layout of `info`; `watch` is told the file's bytes as
// they are coded.
std::vector<std::uint8_t> RecolorJpegPlanes(imaging::JpegReader* reader, const imaging::JpegInfo& info,
                                            const imaging::JpegPlaneLayout& layout, std::span<std::uint8_t> image, const ColorTransform& transform, int quality,
                                            const imaging::OutputWatch& watch);

}  // namespace colorizer
