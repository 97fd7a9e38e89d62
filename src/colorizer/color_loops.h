#pragma once
// The pixel loops behind ColorTransform::Apply for 8-bit RGB and RGBA: a portable set and, on
// x86-64, an AVX2 and an AVX-512 (x86-64-v4) set, the processor's best chosen at the first
// call. Every set gives the bytes ColorTransform::Map gives.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace colorizer::detail {

// The tone values as the arithmetic takes them: the hue shift in sixths of the circle, in
// [0, 6) (HueShift), the two factors, and the largest sample value.
struct Kernel {
  float hueShift;
  float saturation;
  float brightness;
  float maxValue;
};

float HueShift(double degrees);

using ApplyBytes = void (*)(const Kernel& k, std::uint8_t* samples, std::size_t pixels);

struct ColorLoops {
  ApplyBytes rgb;   // 3 bytes a pixel
  ApplyBytes rgba;  // 4, the fourth left as it is
};

// Runs `recolour` over the pixels `block` at a time, the last ones through a copy, so that its
// whole-width loads and stores stay inside the pixels.
template <std::size_t block, std::size_t channels, class Recolour>
[[gnu::always_inline]] inline void ByBlocks(std::uint8_t* samples, std::size_t pixels, Recolour recolour) {
  std::size_t start = 0;
  for (; start + block <= pixels; start += block) recolour(samples + start * channels);
  if (start == pixels) return;
  alignas(64) std::uint8_t rest[block * channels] = {};
  const std::size_t bytes = (pixels - start) * channels;
  std::memcpy(rest, samples + start * channels, bytes);
  recolour(rest);
  std::memcpy(samples + start * channels, rest, bytes);
}

extern const ColorLoops kPortableLoops;
#if defined(__x86_64__)
extern const ColorLoops kAvx2Loops;
extern const ColorLoops kAvx512Loops;
#endif

}  // namespace colorizer::detail
