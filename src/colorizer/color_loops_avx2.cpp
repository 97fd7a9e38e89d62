// The AVX2 set of the colour loops (color_loops.h), the AVX-512 one's arithmetic in 8 lanes
// (color_loops_avx512.cpp says why each step rounds as TransformPixel does), with comparison
// results in vectors instead of mask registers. 8 pixels at a time: their 24 bytes are read as
// two overlapping 16-byte halves, each 128-bit lane holding 4 pixels, and written back the
// same way.

#include "colorizer/color_loops.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace colorizer::detail {
namespace {

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

inline __m256 IntMin(__m256 a, __m256 b) {
  return _mm256_castsi256_ps(_mm256_min_epi32(_mm256_castps_si256(a), _mm256_castps_si256(b)));
}
inline __m256 IntMax(__m256 a, __m256 b) {
  return _mm256_castsi256_ps(_mm256_max_epi32(_mm256_castps_si256(a), _mm256_castps_si256(b)));
}

inline __m256i RoundLanes(__m256 value) { return _mm256_cvttps_epi32(_mm256_add_ps(value, _mm256_set1_ps(0.5f))); }

// By the sixth of the hue circle: the offset and edge of the channel whose weight lies between
// 0 and 1, and the byte of the results that red, green and blue take.
constexpr float kOffsets[8] = {3, 5, 1, 3, 5, 1};
constexpr float kEdges[8] = {4, 6, 4, 6, 10, 6};
constexpr std::uint32_t kPicks[8] = {0x80010002, 0x80010200, 0x80000201, 0x80020001, 0x80020100, 0x80000102};

// 8 pixels' samples, one to a 32-bit lane, come back as 0x00BBGGRR.
inline __m256i RecolourLanes(const Kernel& k, __m256i r, __m256i g, __m256i b) {
  const __m256 one = _mm256_set1_ps(1.0f), six = _mm256_set1_ps(6.0f);
  const __m256i high = _mm256_max_epi32(r, _mm256_max_epi32(g, b));
  const __m256i low = _mm256_min_epi32(r, _mm256_min_epi32(g, b));
  const __m256i redHigh = _mm256_cmpeq_epi32(high, r);
  const __m256i greenHigh = _mm256_andnot_si256(redHigh, _mm256_cmpeq_epi32(high, g));
  __m256i numerator = _mm256_sub_epi32(r, g);
  numerator = _mm256_blendv_epi8(numerator, _mm256_sub_epi32(b, r), greenHigh);
  numerator = _mm256_blendv_epi8(numerator, _mm256_sub_epi32(g, b), redHigh);
  // 2 for green, 4 for blue, and for red 0, or 6 when the quotient is negative.
  const __m256 redStart =
      _mm256_and_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_setzero_si256(), numerator)), six);
  __m256 sectorStart = _mm256_blendv_ps(_mm256_set1_ps(4.0f), _mm256_set1_ps(2.0f), _mm256_castsi256_ps(greenHigh));
  sectorStart = _mm256_blendv_ps(sectorStart, redStart, _mm256_castsi256_ps(redHigh));

  const __m256 chroma = _mm256_cvtepi32_ps(_mm256_sub_epi32(high, low));
  __m256 hue = _mm256_add_ps(_mm256_div_ps(_mm256_cvtepi32_ps(numerator), IntMax(chroma, one)), sectorStart);
  hue = _mm256_add_ps(hue, _mm256_set1_ps(k.hueShift));
  hue = _mm256_sub_ps(hue, _mm256_and_ps(_mm256_cmp_ps(hue, six, _CMP_GE_OQ), six));

  const __m256 highest = _mm256_cvtepi32_ps(high);
  const __m256 value = IntMin(_mm256_mul_ps(highest, _mm256_set1_ps(k.brightness)), _mm256_set1_ps(k.maxValue));
  const __m256 ratio = _mm256_div_ps(chroma, IntMax(highest, one));
  const __m256 saturation = IntMin(_mm256_mul_ps(ratio, _mm256_set1_ps(k.saturation)), one);
  const __m256 newChroma = _mm256_mul_ps(saturation, value);

  const __m256i sector = _mm256_cvttps_epi32(hue);
  const __m256 x = _mm256_add_ps(_mm256_permutevar8x32_ps(_mm256_loadu_ps(kOffsets), sector), hue);
  const __m256 between = _mm256_and_ps(_mm256_sub_ps(x, _mm256_permutevar8x32_ps(_mm256_loadu_ps(kEdges), sector)),
                                       _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)));
  const __m256i partial = RoundLanes(_mm256_sub_ps(value, _mm256_mul_ps(newChroma, between)));
  const __m256i full = RoundLanes(_mm256_sub_ps(value, newChroma));
  const __m256i none = RoundLanes(value);
  const __m256i results =
      _mm256_or_si256(_mm256_or_si256(partial, _mm256_slli_epi32(full, 8)), _mm256_slli_epi32(none, 16));
  const __m256i picks =
      _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(kPicks)), sector);
  const __m256i lanes = _mm256_setr_epi32(0, 0x00040404, 0x00080808, 0x000c0c0c, 0, 0x00040404, 0x00080808, 0x000c0c0c);
  return _mm256_shuffle_epi8(results, _mm256_or_si256(picks, lanes));
}

inline void RecolourRgbBlock(const Kernel& k, std::uint8_t* at) {
  // Bytes 0 to 15 in the low lane, 8 to 23 in the high one, whose pixels start at its byte 4.
  const __m256i pixels =
      _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + 8), reinterpret_cast<const __m128i*>(at));
  const auto sample = [&](int first) {
    const auto pick = [&](int lane, int pixel) {
      return static_cast<int>(0x80808000u + static_cast<unsigned>(4 * lane + 3 * pixel + first));
    };
    return _mm256_shuffle_epi8(pixels, _mm256_setr_epi32(pick(0, 0), pick(0, 1), pick(0, 2), pick(0, 3), pick(1, 0),
                                                         pick(1, 1), pick(1, 2), pick(1, 3)));
  };
  const __m256i rgb = RecolourLanes(k, sample(0), sample(1), sample(2));
  // Each lane's 12 bytes to its start, then the two lanes' together.
  const __m256i squeezed =
      _mm256_shuffle_epi8(rgb, _mm256_setr_epi32(0x04020100, 0x09080605, 0x0e0d0c0a, static_cast<int>(0x80808080u),
                                                 0x04020100, 0x09080605, 0x0e0d0c0a, static_cast<int>(0x80808080u)));
  const __m256i together = _mm256_permutevar8x32_epi32(squeezed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(together));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(at + 16), _mm256_extracti128_si256(together, 1));
}

inline void RecolourRgbaBlock(const Kernel& k, std::uint8_t* at) {
  const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i byte = _mm256_set1_epi32(0xff);
  const __m256i rgb =
      RecolourLanes(k, _mm256_and_si256(pixels, byte), _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byte),
                    _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byte));
  const __m256i alpha = _mm256_andnot_si256(_mm256_set1_epi32(0xffffff), pixels);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), _mm256_or_si256(rgb, alpha));
}

template <std::size_t channels>
void ApplyBytesAvx2(const Kernel& k, std::uint8_t* samples, std::size_t pixels) {
  ByBlocks<8, channels>(samples, pixels, [&](std::uint8_t* at) {
    if constexpr (channels == 3)
      RecolourRgbBlock(k, at);
    else
      RecolourRgbaBlock(k, at);
  });
}

}  // namespace

const ColorLoops kAvx2Loops{&ApplyBytesAvx2<3>, &ApplyBytesAvx2<4>};

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace colorizer::detail
#endif
