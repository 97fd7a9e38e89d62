#include "colorizer/color_transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "imaging/cpu_features.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace colorizer {
namespace {

struct Kernel {
  float hueShift;
  float saturation;
  float brightness;
  float maxValue;
};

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

using ApplyBytes = void (*)(const Kernel& k, std::uint8_t* samples, std::size_t pixels);

template <std::size_t channels>
void ApplyBytesPortable(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  ApplyColor<std::uint8_t, channels>(k, samples, pixels);
}

// Wider vectors pay off on the stride-3 byte shuffles. Every variant computes the same results,
// since the build keeps floating-point contraction off. The choice is made at the first call,
// not by the loader, so that sanitizer and profiling runtimes are up by then.
#if defined(__x86_64__)
template <std::size_t channels>
[[gnu::target("avx2")]] void ApplyBytesAvx2(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  ApplyColor<std::uint8_t, channels>(k, samples, pixels);
}

// With 512-bit vectors the loop is written out by hand: the compiler's form of ApplyColor spent
// most of its time moving bytes between the pixels, its stack blocks and the lanes. Here 64
// pixels go from three whole vectors to lanes and back in a few shuffles (a masked store per 16
// pixels made the next load wait for it). Every result is rounded as in TransformPixel; where
// the arithmetic is rearranged, the comment says why it gives the same.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("arch=x86-64-v4"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("arch=x86-64-v4")
// GCC 12 takes the intrinsics' own undefined pass-through operands for uninitialised reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Floats that are not negative order as their bits do as integers, and a negative one (or -0)
// comes below them all; so the clamps and the comparisons of such values, and the whole-number
// steps before the division, run as integer instructions, which have more ports than the float
// ones that the rest keeps busy.
inline __m512 IntMin(__m512 a, __m512 b) {
  return _mm512_castsi512_ps(_mm512_min_epi32(_mm512_castps_si512(a), _mm512_castps_si512(b)));
}
inline __m512 IntMax(__m512 a, __m512 b) {
  return _mm512_castsi512_ps(_mm512_max_epi32(_mm512_castps_si512(a), _mm512_castps_si512(b)));
}

// The results are never below zero (the new chroma is at most the value and the weights at
// most one), so RoundSample's clamp is left out.
inline __m512i RoundLanes(__m512 value) { return _mm512_cvttps_epi32(_mm512_add_ps(value, _mm512_set1_ps(0.5f))); }

// By the sixth s of the hue circle that the hue lies in, from 0 to 11: a hue from 6 up is used
// as it is rather than less 6, with 6 taken off the offset instead (the hue less 6 is exact,
// so offset + hue rounds alike). The offset and edge of the channel whose weight lies between
// 0 and 1, and the byte of the results (0 that weight's, 1 weight 1's, 2 weight 0's) that red,
// green and blue take, 0x80 clearing the fourth.
constexpr float kOffsets[16] = {3, 5, 1, 3, 5, 1, -3, -1, -5, -3, -1, -5};
constexpr float kEdges[16] = {4, 6, 4, 6, 10, 6, 4, 6, 4, 6, 10, 6};
constexpr std::uint32_t kPicks[16] = {0x80010002, 0x80010200, 0x80000201, 0x80020001, 0x80020100, 0x80000102,
                                      0x80010002, 0x80010200, 0x80000201, 0x80020001, 0x80020100, 0x80000102};

// 16 pixels' samples, one to a 32-bit lane, come back as 0x00BBGGRR.
inline __m512i RecolourLanes(const Kernel& k, __m512i r, __m512i g, __m512i b) {
  const __m512 one = _mm512_set1_ps(1.0f), six = _mm512_set1_ps(6.0f);
  const __m512i high = _mm512_max_epi32(r, _mm512_max_epi32(g, b));
  const __m512i low = _mm512_min_epi32(r, _mm512_min_epi32(g, b));
  const __mmask16 redHigh = _mm512_cmpeq_epi32_mask(high, r);
  const __mmask16 greenHigh = _mm512_mask_cmpeq_epi32_mask(static_cast<__mmask16>(~redHigh), high, g);
  __m512i numerator = _mm512_sub_epi32(r, g);
  numerator = _mm512_mask_sub_epi32(numerator, greenHigh, b, r);
  numerator = _mm512_mask_sub_epi32(numerator, redHigh, g, b);
  // The sector's start: 2 for green, 4 for blue, and for red 0, which leaves the quotient as it
  // is, or 6 when it is negative (TransformPixel's wrap, rounded once).
  const __mmask16 redAsItIs = _mm512_mask_cmpge_epi32_mask(redHigh, numerator, _mm512_setzero_si512());
  __m512 sectorStart = _mm512_mask_blend_ps(greenHigh, _mm512_set1_ps(4.0f), _mm512_set1_ps(2.0f));
  sectorStart = _mm512_mask_mov_ps(sectorStart, redHigh, six);

  const __m512 chroma = _mm512_cvtepi32_ps(_mm512_sub_epi32(high, low));
  const __m512 quotient = _mm512_div_ps(_mm512_cvtepi32_ps(numerator), IntMax(chroma, one));
  __m512 hue = _mm512_mask_add_ps(quotient, static_cast<__mmask16>(~redAsItIs), quotient, sectorStart);
  hue = _mm512_add_ps(hue, _mm512_set1_ps(k.hueShift));  // below 12, brought below 6 by the tables

  const __m512 highest = _mm512_cvtepi32_ps(high);
  const __m512 value = IntMin(_mm512_mul_ps(highest, _mm512_set1_ps(k.brightness)), _mm512_set1_ps(k.maxValue));
  const __m512 ratio = _mm512_div_ps(chroma, IntMax(highest, one));
  const __m512 saturation = IntMin(_mm512_mul_ps(ratio, _mm512_set1_ps(k.saturation)), one);
  const __m512 newChroma = _mm512_mul_ps(saturation, value);

  // Within each sixth of the circle (hue from s to s + 1) TransformPixel gives one channel the
  // weight 0, one the weight 1, and the third |x - edge| with x = offset + hue rounded as there
  // (the difference is exact): the others' x stay inside the stretches where their weights are
  // clamped. So that third weight is worked out alone, and the three results are put in place
  // by a byte shuffle chosen by s.
  const __m512i sector = _mm512_cvttps_epi32(hue);
  const __m512 x = _mm512_add_ps(_mm512_permutexvar_ps(sector, _mm512_loadu_ps(kOffsets)), hue);
  const __m512 between = _mm512_abs_ps(_mm512_sub_ps(x, _mm512_permutexvar_ps(sector, _mm512_loadu_ps(kEdges))));
  const __m512i partial = RoundLanes(_mm512_sub_ps(value, _mm512_mul_ps(newChroma, between)));
  const __m512i full = RoundLanes(_mm512_sub_ps(value, newChroma));
  const __m512i none = RoundLanes(value);
  const __m512i results =
      _mm512_ternarylogic_epi32(partial, _mm512_slli_epi32(full, 8), _mm512_slli_epi32(none, 16), 0xfe);
  const __m512i lanes = _mm512_set4_epi32(0x000c0c0c, 0x00080808, 0x00040404, 0);
  return _mm512_shuffle_epi8(results,
                             _mm512_or_si512(_mm512_permutexvar_epi32(sector, _mm512_loadu_si512(kPicks)), lanes));
}

inline __m512i LoadIndices(const std::array<int, 16>& indices) { return _mm512_loadu_si512(indices.data()); }

// Three vectors hold 64 RGB pixels, 48 32-bit words. Pixel group g (16 pixels, words 12g to
// 12g + 11) is taken from vectors g - 1 and g (or g alone) so that each 128-bit lane gets 4
// pixels' 12 bytes (its fourth word unused); the way back puts the lanes' bytes together again.
constexpr std::array<int, 16> GroupWords(int group) {
  std::array<int, 16> words{};
  const int first = 12 * group - 16 * std::max(group - 1, 0);
  for (int i = 0; i < 16; ++i) words[i] = first + 3 * (i / 4) + std::min(i % 4, 2);
  return words;
}
constexpr std::array<int, 16> OutputWords(int vector) {
  std::array<int, 16> words{};
  for (int i = 0; i < 16; ++i) {
    const int word = 16 * vector + i, group = word / 12, inGroup = word % 12;
    words[i] = 16 * (group - vector) + 4 * (inGroup / 3) + inGroup % 3;
  }
  return words;
}

inline void RecolourRgbBlock(const Kernel& k, std::uint8_t* at) {
  const __m512i a = _mm512_loadu_si512(at), b = _mm512_loadu_si512(at + 64), c = _mm512_loadu_si512(at + 128);
  const auto recolour = [&](__m512i lanes) {
    const auto sample = [&](int first) {
      const auto pick = [&](int pixel) { return static_cast<int>(0x80808000u + 3u * pixel + first); };
      return _mm512_shuffle_epi8(lanes, _mm512_set4_epi32(pick(3), pick(2), pick(1), pick(0)));
    };
    const __m512i rgb = RecolourLanes(k, sample(0), sample(1), sample(2));
    return _mm512_shuffle_epi8(rgb,
                               _mm512_set4_epi32(static_cast<int>(0x80808080u), 0x0e0d0c0a, 0x09080605, 0x04020100));
  };
  const __m512i g0 = recolour(_mm512_permutexvar_epi32(LoadIndices(GroupWords(0)), a));
  const __m512i g1 = recolour(_mm512_permutex2var_epi32(a, LoadIndices(GroupWords(1)), b));
  const __m512i g2 = recolour(_mm512_permutex2var_epi32(b, LoadIndices(GroupWords(2)), c));
  const __m512i g3 = recolour(_mm512_permutexvar_epi32(LoadIndices(GroupWords(3)), c));
  _mm512_storeu_si512(at, _mm512_permutex2var_epi32(g0, LoadIndices(OutputWords(0)), g1));
  _mm512_storeu_si512(at + 64, _mm512_permutex2var_epi32(g1, LoadIndices(OutputWords(1)), g2));
  _mm512_storeu_si512(at + 128, _mm512_permutex2var_epi32(g2, LoadIndices(OutputWords(2)), g3));
}

inline void RecolourRgbaBlock(const Kernel& k, std::uint8_t* at) {
  const __m512i byte = _mm512_set1_epi32(0xff);
  for (int group = 0; group < 4; ++group) {
    const __m512i pixels = _mm512_loadu_si512(at + 64 * group);
    const __m512i rgb =
        RecolourLanes(k, _mm512_and_si512(pixels, byte), _mm512_and_si512(_mm512_srli_epi32(pixels, 8), byte),
                      _mm512_and_si512(_mm512_srli_epi32(pixels, 16), byte));
    _mm512_storeu_si512(at + 64 * group, _mm512_ternarylogic_epi32(rgb, pixels, _mm512_set1_epi32(0xffffff), 0xe4));
  }
}

template <std::size_t channels>
void ApplyBytesAvx512(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  constexpr std::size_t kBlock = 64;
  const auto recolour = [&](std::uint8_t* at) {
    if constexpr (channels == 3)
      RecolourRgbBlock(k, at);
    else
      RecolourRgbaBlock(k, at);
  };
  std::size_t start = 0;
  for (; start + kBlock <= pixels; start += kBlock) recolour(samples + start * channels);
  if (start == pixels) return;
  // The last pixels go through a copy, which the full-width loads and stores stay inside.
  alignas(64) std::uint8_t rest[kBlock * channels] = {};
  const std::size_t bytes = (pixels - start) * channels;
  std::memcpy(rest, samples + start * channels, bytes);
  recolour(rest);
  std::memcpy(samples + start * channels, rest, bytes);
}
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif
#endif

template <std::size_t channels>
ApplyBytes ChooseApplyBytes() {
#if defined(__x86_64__)
  if (imaging::HasAvx512()) return &ApplyBytesAvx512<channels>;
  if (imaging::HasAvx2()) return &ApplyBytesAvx2<channels>;
#endif
  return &ApplyBytesPortable<channels>;
}

void ApplyRgb8(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  static const ApplyBytes apply = ChooseApplyBytes<3>();
  apply(k, samples, pixels);
}

void ApplyRgba8(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  static const ApplyBytes apply = ChooseApplyBytes<4>();
  apply(k, samples, pixels);
}

template <class T>
void ApplyGrey(const Kernel& k, T* samples, std::size_t pixels, int channels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    T& grey = samples[i * channels];
    grey = static_cast<T>(RoundSample(std::min(k.maxValue, static_cast<float>(grey) * k.brightness)));
  }
}

}  // namespace

bool IsNeutral(const ToneValues& tone) { return tone.hue == 0.0 && tone.saturation == 1.0 && tone.brightness == 1.0; }

ColorTransform::ColorTransform(const ToneValues& tone)
    : m_saturation(static_cast<float>(tone.saturation)), m_brightness(static_cast<float>(tone.brightness)) {
  double degrees = std::fmod(tone.hue, 360.0);
  if (degrees < 0.0) degrees += 360.0;
  m_hueShift = static_cast<float>(degrees / 60.0);
  if (m_hueShift >= 6.0f) m_hueShift = 0.0f;  // a shift just below 360 degrees rounded up to a whole turn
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
  if (channels == 3) return ApplyRgb8(k, samples.data(), pixels);
  if (channels == 4) return ApplyRgba8(k, samples.data(), pixels);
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
