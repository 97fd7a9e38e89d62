#pragma once
// The pixel loops behind ColorTransform::Apply for 8-bit RGB and RGBA: a portable set and, on
// x86-64, an AVX2 and an AVX-512 (x86-64-v4) set, the processor's best chosen at the first
// call. Every set gives the bytes ColorTransform::Map gives.

#include <cstddef>
#include <cstdint>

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

extern const ColorLoops kPortableLoops;
#if defined(__x86_64__)
extern const ColorLoops kAvx2Loops;
extern const ColorLoops kAvx512Loops;
#endif

}  // namespace colorizer::detail
