#pragma once
// The vector forward DCT and quantisation, written once over an instruction set's operations:
// included by each instruction set's file after it has set the target, so that all of it is
// compiled for that set alone. T gives the vector type V, the blocks a vector holds (kBlocks)
// and the operations on it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_dct_constants.h"

namespace imaging::jpeg_dct {

// 16-bit lanes, a line of 8 samples of one block in each 128-bit lane: a vector holds a line of
// T::kBlocks blocks side by side. Each pass runs across 8 vectors, so that only the
// transpositions shuffle, and sums of two products are one multiply-add of interleaved pairs,
// as in libjpeg-turbo's own SIMD code. Every intermediate fits its lanes: the first pass's
// inputs are samples, its outputs at most 2^12, the second pass's sums of them at most 2^15.

// 32-bit products of a pair of vectors, interleaved, from the low and high half of each lane.
template <class T>
struct Products {
  typename T::V low, high;
};

template <class T>
[[gnu::always_inline]] inline Products<T> Interleave(typename T::V a, typename T::V b) {
  return {T::InterleaveLow16(a, b), T::InterleaveHigh16(a, b)};
}

// a * x + b * y for the interleaved pairs (a, b), with x and y constants.
template <class T>
[[gnu::always_inline]] inline Products<T> Times(const Products<T>& pairs, std::int32_t x, std::int32_t y) {
  const typename T::V constants = T::Set32(
      static_cast<std::int32_t>((static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xffffu)));
  return {T::MultiplyAdd(pairs.low, constants), T::MultiplyAdd(pairs.high, constants)};
}

template <class T>
[[gnu::always_inline]] inline Products<T> operator+(const Products<T>& a, const Products<T>& b) {
  return {T::Add32(a.low, b.low), T::Add32(a.high, b.high)};
}

template <class T, int n>
[[gnu::always_inline]] inline typename T::V Descale(const Products<T>& x) {
  const typename T::V half = T::Set32(std::int32_t{1} << (n - 1));
  return T::Pack32(T::template ShiftRight32<n>(T::Add32(x.low, half)),
                   T::template ShiftRight32<n>(T::Add32(x.high, half)));
}

// One 1-D pass over the 8 vectors of `d` (lane j of each belongs to line j), in place: the
// library's butterflies, with each sum of two products regrouped as a product of a pair.
template <class T, bool kFirst>
[[gnu::always_inline]] inline void Pass(typename T::V (&d)[8]) {
  using V = typename T::V;
  constexpr int kOddShift = kFirst ? kConstBits - kPass1Bits : kConstBits + kPass1Bits;
  const V tmp0 = T::Add16(d[0], d[7]), tmp7 = T::Sub16(d[0], d[7]);
  const V tmp1 = T::Add16(d[1], d[6]), tmp6 = T::Sub16(d[1], d[6]);
  const V tmp2 = T::Add16(d[2], d[5]), tmp5 = T::Sub16(d[2], d[5]);
  const V tmp3 = T::Add16(d[3], d[4]), tmp4 = T::Sub16(d[3], d[4]);
  const V tmp10 = T::Add16(tmp0, tmp3), tmp13 = T::Sub16(tmp0, tmp3);
  const V tmp11 = T::Add16(tmp1, tmp2), tmp12 = T::Sub16(tmp1, tmp2);
  if constexpr (kFirst) {
    // The samples come uncentred; of all outputs only the sum of a line holds their 8 * 128.
    d[0] = T::template ShiftLeft16<kPass1Bits>(T::Add16(T::Add16(tmp10, tmp11), T::Set16(-8 * 128)));
    d[4] = T::template ShiftLeft16<kPass1Bits>(T::Sub16(tmp10, tmp11));
  } else {
    const V half = T::Set16(1 << (kPass1Bits - 1));
    d[0] = T::template ShiftRight16<kPass1Bits>(T::Add16(T::Add16(tmp10, tmp11), half));
    d[4] = T::template ShiftRight16<kPass1Bits>(T::Add16(T::Sub16(tmp10, tmp11), half));
  }
  const Products<T> even = Interleave<T>(tmp13, tmp12);
  d[2] = Descale<T, kOddShift>(Times(even, k0541196100 + k0765366865, k0541196100));
  d[6] = Descale<T, kOddShift>(Times(even, k0541196100, k0541196100 - k1847759065));

  const Products<T> z = Interleave<T>(T::Add16(tmp4, tmp6), T::Add16(tmp5, tmp7));
  const Products<T> z3 = Times(z, k1175875602 - k1961570560, k1175875602);
  const Products<T> z4 = Times(z, k1175875602, k1175875602 - k0390180644);
  const Products<T> outer = Interleave<T>(tmp4, tmp7), inner = Interleave<T>(tmp5, tmp6);
  d[7] = Descale<T, kOddShift>(Times(outer, k0298631336 - k0899976223, -k0899976223) + z3);
  d[1] = Descale<T, kOddShift>(Times(outer, -k0899976223, k1501321110 - k0899976223) + z4);
  d[5] = Descale<T, kOddShift>(Times(inner, k2053119869 - k2562915447, -k2562915447) + z4);
  d[3] = Descale<T, kOddShift>(Times(inner, -k2562915447, k3072711026 - k2562915447) + z3);
}

// Each block's lines to its columns, within each 128-bit lane.
template <class T>
[[gnu::always_inline]] inline void Transpose(typename T::V (&d)[8]) {
  using V = typename T::V;
  V t[8], u[8];
  for (int i = 0; i < 4; ++i) {
    t[2 * i] = T::InterleaveLow16(d[2 * i], d[2 * i + 1]);
    t[2 * i + 1] = T::InterleaveHigh16(d[2 * i], d[2 * i + 1]);
  }
  for (int i = 0; i < 8; i += 4)
    for (int h = 0; h < 2; ++h) {
      u[i + 2 * h] = T::InterleaveLow32(t[i + h], t[i + h + 2]);
      u[i + 2 * h + 1] = T::InterleaveHigh32(t[i + h], t[i + h + 2]);
    }
  for (int i = 0; i < 4; ++i) {
    d[2 * i] = T::InterleaveLow64(u[i], u[i + 4]);
    d[2 * i + 1] = T::InterleaveHigh64(u[i], u[i + 4]);
  }
}

// The divisors by line, each line in every block's lane; quantising as (|x| + c) * f >> r in
// 16 bits: the high half of the product, times 2^(32 - r), high half again.
template <class T>
struct Quantiser {
  typename T::V reciprocal[8], correction[8], scale[8];
  explicit Quantiser(const JpegDivisors& divisors) {
    for (int v = 0; v < 8; ++v) {
      reciprocal[v] = T::Line(divisors.reciprocal.data() + 8 * v);
      correction[v] = T::Line(divisors.correction.data() + 8 * v);
      scale[v] = T::Line(divisors.scale.data() + 8 * v);
    }
  }
  [[gnu::always_inline]] typename T::V operator()(int v, typename T::V x) const {
    const typename T::V magnitude = T::MultiplyHigh(T::Add16(T::Abs16(x), correction[v]), reciprocal[v]);
    return T::WithSign(T::MultiplyHigh(magnitude, scale[v]), x);
  }
};

// T::kBlocks blocks whose lines start at `samples`, `stride` apart.
template <class T>
[[gnu::always_inline]] inline void TransformBlocks(const std::uint8_t* samples, std::size_t stride,
                                                   const Quantiser<T>& quantise, std::int16_t* out) {
  typename T::V d[8];
  for (int y = 0; y < 8; ++y) d[y] = T::Samples(samples + static_cast<std::size_t>(y) * stride);
  // Lines first, as the library does, then the columns.
  Transpose<T>(d);
  Pass<T, true>(d);
  Transpose<T>(d);
  Pass<T, false>(d);
  for (int v = 0; v < 8; ++v) d[v] = quantise(v, d[v]);
  T::Store(d, out);
}

// The coefficients go to lines another thread read last; asking for them this many blocks
// ahead, to write, keeps the stores from waiting for each (in the Colorizer's pipeline about
// 40 % of this function's time, which a benchmark's warm cache does not show).
constexpr int kAhead = 64;

template <class T>
inline void TransformRow(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                         std::int16_t* out) {
  const Quantiser<T> quantise(divisors);
  int b = 0;
  for (; b + T::kBlocks <= blocks; b += T::kBlocks) {
    std::int16_t* at = out + static_cast<std::size_t>(b) * kJpegBlockValues;
    // As an address, not a pointer: it may lie past the row's end.
    const std::uintptr_t ahead = reinterpret_cast<std::uintptr_t>(at) + kAhead * sizeof(std::int16_t[kJpegBlockValues]);
    for (int line = 0; line < 2 * T::kBlocks; ++line)
      __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64 * line), 1);
    TransformBlocks<T>(samples + 8 * b, stride, quantise, at);
  }
  if (b == blocks) return;
  // The plane's lines end with the last few blocks: they go through copies.
  constexpr int kWidth = 8 * T::kBlocks;
  std::uint8_t staged[8][kWidth] = {};
  std::int16_t coefficients[T::kBlocks * kJpegBlockValues];
  const std::size_t width = static_cast<std::size_t>(8 * (blocks - b));
  for (int y = 0; y < 8; ++y) std::memcpy(staged[y], samples + static_cast<std::size_t>(y) * stride + 8 * b, width);
  TransformBlocks<T>(staged[0], kWidth, quantise, coefficients);
  std::memcpy(out + static_cast<std::size_t>(b) * kJpegBlockValues, coefficients, width * 8 * sizeof(std::int16_t));
}

}  // namespace imaging::jpeg_dct
