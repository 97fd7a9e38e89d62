// The AVX-512 set of the colour loops (color_loops.h), written out by hand: the compiler's form
// of the portable loop (ApplyColor in color_transform.cpp) spent most of its time moving bytes
// between the pixels, its stack blocks and the lanes. Here 64 pixels go from three whole vectors
// to lanes and back in a few shuffles (a masked store per 16 pixels made the next load wait for
// it). Every result is rounded as in TransformPixel there; where the arithmetic is rearranged,
// the comment says why it gives the same.

#include <algorithm>
#include <array>

#include "colorizer/color_loops.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace colorizer::detail {
namespace {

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
  ByBlocks<64, channels>(samples, pixels, [&](std::uint8_t* at) {
    if constexpr (channels == 3)
      RecolourRgbBlock(k, at);
    else
      RecolourRgbaBlock(k, at);
  });
}

}  // namespace

const ColorLoops kAvx512Loops{&ApplyBytesAvx512<3>, &ApplyBytesAvx512<4>};

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

}  // namespace colorizer::detail
#endif
