/*
 * Runs the shared DCT kernel on 256-bit vectors, turning a block row of samples into quantised
 * coefficients two blocks at a time. The struct wraps the intrinsics the kernel asks for, and the
 * exported function instantiates the kernel's row loop with it. The target has to be set before
 * the kernel is included, since the kernel's code inlines these operations. Callers check HasAvx2
 * first, as ForwardDctRowImplementations does.
 */
#include "imaging/jpeg_dct_x86.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_dct_constants.h"

// Everything from here on, the kernel included, is compiled for Avx2 alone.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace imaging::jpeg_dct {
namespace {

struct Avx2 {
  using V = __m256i;
  static constexpr int kBlocks = 2;
  static V Samples(const std::uint8_t* p) {
    // Zero-extends 16 bytes, so samples stay 0 to 255 until the kernel's first pass removes the
    // offset. All 16 must be readable; an odd last block therefore comes from the kernel's staged
    // copy.
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  // A line of 8 values in every block's lane.
  static V Line(const std::uint16_t* p) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static V Set16(std::int16_t x) { return _mm256_set1_epi16(x); }
  static V Set32(std::int32_t x) { return _mm256_set1_epi32(x); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V MultiplyAdd(V a, V b) { return _mm256_madd_epi16(a, b); }
  template <int n>
  static V ShiftLeft16(V a) {
    return _mm256_slli_epi16(a, n);
  }
  template <int n>
  static V ShiftRight16(V a) {
    return _mm256_srai_epi16(a, n);
  }
  template <int n>
  static V ShiftRight32(V a) {
    return _mm256_srai_epi32(a, n);
  }
  // Packs within each 128-bit lane, which restores the order that InterleaveLow16 and
  // InterleaveHigh16 split.
  static V Pack32(V a, V b) { return _mm256_packs_epi32(a, b); }
  static V InterleaveLow16(V a, V b) { return _mm256_unpacklo_epi16(a, b); }
  static V InterleaveHigh16(V a, V b) { return _mm256_unpackhi_epi16(a, b); }
  static V InterleaveLow32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
  static V InterleaveHigh32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
  static V InterleaveLow64(V a, V b) { return _mm256_unpacklo_epi64(a, b); }
  static V InterleaveHigh64(V a, V b) { return _mm256_unpackhi_epi64(a, b); }
  static V Abs16(V a) { return _mm256_abs_epi16(a); }
  // Unsigned, because reciprocals reach 32768. For divisor 8 (correction 4, scale 16384), 20 gives
  // 24 * 32768 >> 16 = 12, then 12 * 16384 >> 16 = 3, which is 2.5 rounded.
  static V MultiplyHigh(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  // `magnitude` with the sign of `x`.
  static V WithSign(V magnitude, V x) { return _mm256_sign_epi16(magnitude, x); }
  // Line v of block L is lane L of vector v.
  static void Store(const V (&d)[8], std::int16_t* out) {
    for (int v = 0; v < 8; ++v) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * v), _mm256_castsi256_si128(d[v]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + kJpegBlockValues + 8 * v), _mm256_extracti128_si256(d[v], 1));
    }
  }
};

}  // namespace
}  // namespace imaging::jpeg_dct

#include "imaging/jpeg_dct_kernel.h"

namespace imaging::detail {

// Its prefetches are ordinary ones: of the processors with AVX2, Haswell cannot prefetch for
// writing.
void ForwardDctRowAvx2(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                       std::int16_t* out) {
  jpeg_dct::TransformRow<jpeg_dct::Avx2>(samples, stride, blocks, divisors, out);
}

}  // namespace imaging::detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif
