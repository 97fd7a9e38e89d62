#pragma once
// The per-row arithmetic of the planes' conversions (jpeg_planes.h), as libjpeg-turbo does it:
// one portable set and one with AVX2 instructions, chosen once by the processor.

#include <cstdint>

namespace imaging::detail {

// libjpeg's fixed-point colour arithmetic: constants scaled by 2^16, rounded to nearest.
inline constexpr int kScaleBits = 16;
inline constexpr std::int32_t kOneHalf = std::int32_t{1} << (kScaleBits - 1);
constexpr std::int32_t Fix(double x) { return static_cast<std::int32_t>(x * (1 << kScaleBits) + 0.5); }

struct PlaneRowKernels {
  void (*yccToRgb)(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width,
                   std::uint8_t* rgb);
  void (*rgbToYcc)(const std::uint8_t* rgb, int width, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr);
  // The fancy upsampling's output columns 2 to 2 * inWidth - 3, those whose input column has
  // a neighbour on both sides: across (`far` null) or across and down, `far` being the
  // plane row beyond `near`.
  void (*upsampleInterior)(const std::uint8_t* near, const std::uint8_t* far, int inWidth, std::uint8_t* out);
  // Box downsampling of a pair of columns, or of a 2x2 square when `bottom` is not null, into
  // `outWidth` samples.
  void (*downsample)(const std::uint8_t* top, const std::uint8_t* bottom, int outWidth, std::uint8_t* out);
};

extern const PlaneRowKernels kPortableRows;
#if defined(__x86_64__)
extern const PlaneRowKernels kAvx2Rows;
#endif

}  // namespace imaging::detail
