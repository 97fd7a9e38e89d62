/*
 * Runs the same DCT kernel on 512-bit vectors, four blocks at a time. The kernel keeps each block
 * in its own 128-bit lane from loading to quantising, so blocks mix only when the results are
 * stored, where lanes are regrouped into contiguous blocks. Callers check HasAvx512 first; the
 * target also enables prfchw for the kernel's write prefetches.
 */
#include "imaging/jpeg_dct_x86.h"

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_dct_constants.h"

// Everything from here on, the kernel included, is compiled for Avx512 alone.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("arch=x86-64-v4,prfchw"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("arch=x86-64-v4,prfchw")
// GCC 12 takes the intrinsics' own undefined pass-through operands for uninitialised reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace imaging::jpeg_dct {
namespace {

struct Avx512 {
  using V = __m512i;
  // Sets the kernel's step: 32 samples are read from each line and 256 coefficients written per
  // call, with any shorter remainder staged through copies.
  static constexpr int kBlocks = 4;
  static V Samples(const std::uint8_t* p) {
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
  }
  static V Line(const std::uint16_t* p) {
    // Repeats the 8 divisors of one line in all four lanes, as every block is quantised by the
    // same table.
    return _mm512_broadcast_i32x4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  static V Set16(std::int16_t x) { return _mm512_set1_epi16(x); }
  static V Set32(std::int32_t x) { return _mm512_set1_epi32(x); }
  static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  static V Add32(V a, V b) { return _mm512_add_epi32(a, b); }
  static V MultiplyAdd(V a, V b) { return _mm512_madd_epi16(a, b); }
  template <int n>
  static V ShiftLeft16(V a) {
    return _mm512_slli_epi16(a, n);
  }
  template <int n>
  static V ShiftRight16(V a) {
    return _mm512_srai_epi16(a, n);
  }
  template <int n>
  static V ShiftRight32(V a) {
    return _mm512_srai_epi32(a, n);
  }
  // Saturates to 16 bits and works lane by lane, so the halves of an interleaved pair return to
  // their original columns.
  static V Pack32(V a, V b) { return _mm512_packs_epi32(a, b); }
  static V InterleaveLow16(V a, V b) { return _mm512_unpacklo_epi16(a, b); }
  static V InterleaveHigh16(V a, V b) { return _mm512_unpackhi_epi16(a, b); }
  static V InterleaveLow32(V a, V b) { return _mm512_unpacklo_epi32(a, b); }
  static V InterleaveHigh32(V a, V b) { return _mm512_unpackhi_epi32(a, b); }
  static V InterleaveLow64(V a, V b) { return _mm512_unpacklo_epi64(a, b); }
  static V InterleaveHigh64(V a, V b) { return _mm512_unpackhi_epi64(a, b); }
  static V Abs16(V a) { return _mm512_abs_epi16(a); }
  static V MultiplyHigh(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V WithSign(V magnitude, V x) {
    // AVX-512 has no counterpart of the AVX2 sign instruction, so lanes with x negative are
    // replaced by 0 - magnitude and the others pass through. A zero x needs no special case: its
    // correction alone, about half a divisor, already quantises to 0. With divisor 128, -200 has
    // magnitude 2 and becomes -2.
    return _mm512_mask_sub_epi16(magnitude, _mm512_movepi16_mask(x), _mm512_setzero_si512(), magnitude);
  }
  // Lines 0-3 and 4-7 of each block gathered by transposing 128-bit lanes, four vectors at a time.
  static void Store(const V (&d)[8], std::int16_t* out) {
    for (int half = 0; half < 2; ++half) {
      const V* v = d + 4 * half;
      const V t0 = _mm512_shuffle_i64x2(v[0], v[1], 0x44), t1 = _mm512_shuffle_i64x2(v[0], v[1], 0xee);
      const V t2 = _mm512_shuffle_i64x2(v[2], v[3], 0x44), t3 = _mm512_shuffle_i64x2(v[2], v[3], 0xee);
      std::int16_t* at = out + 32 * half;
      // 0x88 takes lanes 0 and 2 of each operand, 0xdd lanes 1 and 3, so each store writes four
      // consecutive lines of one block. In the second half, block 3 fills out + 224 to out + 255.
      _mm512_storeu_si512(at, _mm512_shuffle_i64x2(t0, t2, 0x88));
      _mm512_storeu_si512(at + kJpegBlockValues, _mm512_shuffle_i64x2(t0, t2, 0xdd));
      _mm512_storeu_si512(at + 2 * kJpegBlockValues, _mm512_shuffle_i64x2(t1, t3, 0x88));
      _mm512_storeu_si512(at + 3 * kJpegBlockValues, _mm512_shuffle_i64x2(t1, t3, 0xdd));
    }
  }
};

}  // namespace
}  // namespace imaging::jpeg_dct

#include "imaging/jpeg_dct_kernel.h"

namespace imaging::detail {

// Every processor with AVX-512 prefetches for writing too.
void ForwardDctRowAvx512(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                         std::int16_t* out) {
  // A row of 10 blocks takes two full steps, and its last 2 blocks go through the staged copy.
  jpeg_dct::TransformRow<jpeg_dct::Avx512>(samples, stride, blocks, divisors, out);
}

}  // namespace imaging::detail

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

#endif
