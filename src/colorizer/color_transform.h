#pragma once
// The colour arithmetic of the Colorizer, in the HSB (HSV) model: hue rotated by a number of
// degrees (modulo 360), saturation and brightness multiplied by factors, each result clamped
// to its range and rounded to the nearest sample value. Neutral values reproduce every colour.

#include <cstddef>
#include <cstdint>
#include <span>

namespace colorizer {

struct ToneValues {
  double hue = 0.0;         // degrees
  double saturation = 1.0;  // factor
  double brightness = 1.0;  // factor
};

bool IsNeutral(const ToneValues& tone);

struct Rgb8 {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

class ColorTransform {
 public:
  // `tone` must hold finite values with factors not below 0.
  explicit ColorTransform(const ToneValues& tone);

  bool IsIdentity() const { return m_identity; }

  Rgb8 Map(Rgb8 color) const;

  // Palette entries of `entrySize` bytes each (3, or 4 with a byte left as it is), their
  // colours in the given order.
  enum class Order { Rgb, Bgr };
  void MapPalette(std::span<std::uint8_t> entries, std::size_t entrySize, Order order) const;

  // Pixels of `channels` interleaved samples each, changed in place: 3 (R, G, B), 4 (R, G, B
  // and an alpha left as it is), 1 (grey) or 2 (grey and alpha). Grey has no hue or
  // saturation, so only brightness changes it, exactly as it changes a grey RGB pixel.
  void Apply(std::span<std::uint8_t> samples, int channels) const;
  void Apply(std::span<std::uint16_t> samples, int channels) const;

 private:
  bool m_identity;
  float m_hueShift;  // in sixths of the circle, [0, 6)
  float m_saturation;
  float m_brightness;
  std::uint8_t m_greyLevels[256];
};

}  // namespace colorizer
