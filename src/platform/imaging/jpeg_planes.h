#pragma once
// A JPEG's component planes as libjpeg-turbo keeps them inside its codec (each component at its
// own sampling, padded to whole blocks), and the conversions between them and R, G, B rows
// that its decoder and encoder make with the reader's and writer's settings: fancy
// upsampling, YCbCr to RGB and back, box downsampling, edge replication. Every conversion
// gives exactly the bytes libjpeg-turbo gives, so that a caller can run them on threads of its
// own around the library's sequential parts and still write the file the library would.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/jpeg_types.h"

namespace imaging {

inline constexpr int kJpegBlockSize = 8;

struct JpegPlane {
  int horizontalRatio = 1;  // image columns per plane column: 1 or 2
  int verticalRatio = 1;    // image rows per plane row: 1 or 2
  int width = 0;            // plane columns holding image content
  int height = 0;           // plane rows holding image content
  int blocksWide = 0;
  int blocksHigh = 0;
  int PaddedWidth() const { return blocksWide * kJpegBlockSize; }
};

struct JpegPlaneLayout {
  int width = 0;
  int height = 0;
  JpegColorSpace colorSpace = JpegColorSpace::YCbCr;
  std::vector<JpegPlane> planes;
  // Image rows of one row of MCUs: 8 or 16.
  int mcuRows = kJpegBlockSize;
};

// The layout of an image of this size, colour space and sampling (empty sampling: libjpeg's
// defaults), when every plane's ratios are 1x1, 2x1 or 2x2 and a subsampled plane is wider
// than 2 columns; nothing for any other, which only libjpeg's own row interface handles.
std::optional<JpegPlaneLayout> PlaneLayoutOf(int width, int height, JpegColorSpace colorSpace,
                                             const std::vector<JpegSampling>& sampling);

// The plane rows of one band of image rows, as the decoder delivers them: `rows[c][i]` is
// plane row i of the band for component c, with `above[c]` and `below[c]` the plane rows just
// outside it, which a vertically subsampled plane's upsampling reads.
struct JpegPlaneBand {
  const std::uint8_t* const* rows[4] = {};
  const std::uint8_t* above[4] = {};
  const std::uint8_t* below[4] = {};
};

// The `rowCount` image rows of the band that starts at image row `bandRow` (a multiple of
// mcuRows) into R, G, B (or grey) rows of `layout.width` pixels, row i at out + i * stride.
// `above` and `below` may be null where the band touches the image's top or bottom.
void PlanesToPixels(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow, int rowCount,
                    std::uint8_t* out, std::size_t stride);

// The encoder's side: `rowCount` image rows (the image's last ones when fewer than a band) of
// R, G, B (or grey) pixels into each component's plane rows for them, padded as the encoder
// pads: columns to whole blocks, rows to whole MCU rows, each by repeating the last.
// `planes[c]` receives rowCount rounded up to whole MCU rows, divided by the vertical ratio,
// rows of PaddedWidth() bytes, row i at planes[c] + i * PaddedWidth(). `scratch` is reused.
void PixelsToPlanes(const JpegPlaneLayout& layout, const std::uint8_t* pixels, std::size_t stride, int rowCount,
                    std::uint8_t* const* planes, std::vector<std::uint8_t>& scratch);

}  // namespace imaging
