#include "colorizer/color_transform.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "colorizer/color_loops.h"
#include "imaging/cpu_features.h"

namespace colorizer {
namespace {

using detail::ColorLoops;
using detail::Kernel;

// One pixel in the HSV model, written without branches so that the loops below vectorise.
// The hue is kept in sixths of the circle; each output channel is brightness minus chroma
// times its distance from the hue's sector, the classic closed form of HSV to RGB.
inline void TransformPixel(const Kernel& k, float r, float g, float b, float& outR, float& outG, float& outB) {
  const float high = std::max(r, std::max(g, b));
  const float low = std::min(r, std::min(g, b));
  const float chroma = high - low;
  const float divisor = chroma > 0.0f ? chroma : 1.0f;
  // The sector's start and the signed distance into it, chosen before the one division.
  const float numerator = high == r ? g - b : (high == g ? b - r : r - g);
  const float sectorStart = high == r ? 0.0f : (high == g ? 2.0f : 4.0f);
  float hue = numerator / divisor + sectorStart;
  hue = hue < 0.0f ? hue + 6.0f : hue;
  hue += k.hueShift;
  hue = hue >= 6.0f ? hue - 6.0f : hue;

  const float value = std::min(k.maxValue, high * k.brightness);
  const float saturation = std::min(1.0f, chroma / std::max(high, 1.0f) * k.saturation);
  const float newChroma = saturation * value;

  const auto channel = [&](float offset) {
    float x = offset + hue;
    x = x >= 6.0f ? x - 6.0f : x;
    const float weight = std::max(0.0f, std::min(1.0f, std::min(x, 4.0f - x)));
    return value - newChroma * weight;
  };
  outR = channel(5.0f);
  outG = channel(3.0f);
  outB = channel(1.0f);
}

// Results lie in [-tiny, maxValue], so adding a half and truncating rounds to nearest.
inline int RoundSample(float value) { return static_cast<int>(std::max(value, 0.0f) + 0.5f); }

// Pixels go through in small blocks: deinterleaved into integer lanes, transformed as
// floats, and put back, so that the compiler keeps the arithmetic and the conversions in
// vector registers and only the byte moves stay scalar.
template <class T, std::size_t channels>
[[gnu::always_inline]] inline void ApplyColor(const Kernel& k, T* samples, std::size_t pixels) {
  constexpr std::size_t kBlock = 64;
  std::int32_t r[kBlock] = {}, g[kBlock] = {}, b[kBlock] = {};
  for (std::size_t start = 0; start < pixels; start += kBlock) {
    const std::size_t count = std::min(kBlock, pixels - start);
    T* block = samples + start * channels;
    for (std::size_t i = 0; i < count; ++i) {
      r[i] = block[i * channels];
      g[i] = block[i * channels + 1];
      b[i] = block[i * channels + 2];
    }
    for (std::size_t i = 0; i < kBlock; ++i) {
      float outR, outG, outB;
      TransformPixel(k, static_cast<float>(r[i]), static_cast<float>(g[i]), static_cast<float>(b[i]), outR, outG, outB);
      r[i] = RoundSample(outR);
      g[i] = RoundSample(outG);
      b[i] = RoundSample(outB);
    }
    for (std::size_t i = 0; i < count; ++i) {
      block[i * channels] = static_cast<T>(r[i]);
      block[i * channels + 1] = static_cast<T>(g[i]);
      block[i * channels + 2] = static_cast<T>(b[i]);
    }
  }
}

template <std::size_t channels>
void ApplyBytesPortable(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  ApplyColor<std::uint8_t, channels>(k, samples, pixels);
}

// The choice is made at the first call, not by the loader, so that sanitizer and profiling
// runtimes are up by then.
const ColorLoops& Loops() {
  static const ColorLoops& loops = []() -> const ColorLoops& {
#if defined(__x86_64__)
    if (imaging::HasAvx512()) return detail::kAvx512Loops;
    if (imaging::HasAvx2()) return detail::kAvx2Loops;
#endif
    return detail::kPortableLoops;
  }();
  return loops;
}

template <class T>
void ApplyGrey(const Kernel& k, T* samples, std::size_t pixels, int channels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    T& grey = samples[i * channels];
    grey = static_cast<T>(RoundSample(std::min(k.maxValue, static_cast<float>(grey) * k.brightness)));
  }
}

}  // namespace

namespace detail {

const ColorLoops kPortableLoops{&ApplyBytesPortable<3>, &ApplyBytesPortable<4>};

float HueShift(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  const auto shift = static_cast<float>(degrees / 60.0);
  return shift >= 6.0f ? 0.0f : shift;  // a shift just below 360 degrees rounded up to a whole turn
}

}  // namespace detail

bool IsNeutral(const ToneValues& tone) { return tone.hue == 0.0 && tone.saturation == 1.0 && tone.brightness == 1.0; }

ColorTransform::ColorTransform(const ToneValues& tone)
    : m_hueShift(detail::HueShift(tone.hue)),
      m_saturation(static_cast<float>(tone.saturation)),
      m_brightness(static_cast<float>(tone.brightness)) {
  m_identity = m_hueShift == 0.0f && m_saturation == 1.0f && m_brightness == 1.0f;
  for (int level = 0; level < 256; ++level)
    m_greyLevels[level] = static_cast<std::uint8_t>(RoundSample(std::min(255.0f, level * m_brightness)));
}

Rgb8 ColorTransform::Map(Rgb8 color) const {
  if (m_identity) return color;
  float r, g, b;
  TransformPixel(Kernel{m_hueShift, m_saturation, m_brightness, 255.0f}, color.r, color.g, color.b, r, g, b);
  return {static_cast<std::uint8_t>(RoundSample(r)), static_cast<std::uint8_t>(RoundSample(g)),
          static_cast<std::uint8_t>(RoundSample(b))};
}

void ColorTransform::MapPalette(std::span<std::uint8_t> entries, std::size_t entrySize, Order order) const {
  const std::size_t red = order == Order::Rgb ? 0 : 2;
  const std::size_t blue = 2 - red;
  for (std::size_t at = 0; at + 3 <= entries.size(); at += entrySize) {
    const Rgb8 color = Map({entries[at + red], entries[at + 1], entries[at + blue]});
    entries[at + red] = color.r;
    entries[at + 1] = color.g;
    entries[at + blue] = color.b;
  }
}

void ColorTransform::Apply(std::span<std::uint8_t> samples, int channels) const {
  if (m_identity) return;
  const std::size_t pixels = samples.size() / static_cast<std::size_t>(channels);
  const Kernel k{m_hueShift, m_saturation, m_brightness, 255.0f};
  if (channels == 3) return Loops().rgb(k, samples.data(), pixels);
  if (channels == 4) return Loops().rgba(k, samples.data(), pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint8_t& grey = samples[i * static_cast<std::size_t>(channels)];
    grey = m_greyLevels[grey];
  }
}

void ColorTransform::Apply(std::span<std::uint16_t> samples, int channels) const {
  if (m_identity) return;
  const Kernel k{m_hueShift, m_saturation, m_brightness, 65535.0f};
  const std::size_t pixels = samples.size() / static_cast<std::size_t>(channels);
  if (channels == 3) return ApplyColor<std::uint16_t, 3>(k, samples.data(), pixels);
  if (channels == 4) return ApplyColor<std::uint16_t, 4>(k, samples.data(), pixels);
  ApplyGrey(k, samples.data(), pixels, channels);
}

}  // namespace colorizer
