#include "imaging/jpeg_dct.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "imaging/cpu_features.h"
#include "imaging/jpeg_dct_constants.h"
#include "imaging/jpeg_dct_x86.h"

namespace imaging {
namespace {

using namespace jpeg_dct;

// The portable form: two blocks side by side, a line of each in 16 32-bit lanes, which the
// compiler makes four SSE2 instructions of each operation.
using Lanes = std::int32_t __attribute__((vector_size(64)));
using UnsignedLanes = std::uint32_t __attribute__((vector_size(64)));
using ShortLanes = std::int16_t __attribute__((vector_size(32)));

// Sets `out` to `x` divided by 2^n, rounded; through references, so that no vector crosses a
// call's ABI.
template <int n>
[[gnu::always_inline]] inline void Descale(Lanes& out, const Lanes& x) {
  out = (x + (std::int32_t{1} << (n - 1))) >> n;
}

// One 1-D pass over the 8 vectors of `d` (lane j of each belongs to line j), in place.
template <bool kFirst>
[[gnu::always_inline]] inline void Pass(Lanes (&d)[8]) {
  constexpr int kOddShift = kFirst ? kConstBits - kPass1Bits : kConstBits + kPass1Bits;
  const Lanes tmp0 = d[0] + d[7], tmp7 = d[0] - d[7];
  const Lanes tmp1 = d[1] + d[6], tmp6 = d[1] - d[6];
  const Lanes tmp2 = d[2] + d[5], tmp5 = d[2] - d[5];
  const Lanes tmp3 = d[3] + d[4], tmp4 = d[3] - d[4];
  const Lanes tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
  const Lanes tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
  if constexpr (kFirst) {
    d[0] = (tmp10 + tmp11) << kPass1Bits;
    d[4] = (tmp10 - tmp11) << kPass1Bits;
  } else {
    Descale<kPass1Bits>(d[0], tmp10 + tmp11);
    Descale<kPass1Bits>(d[4], tmp10 - tmp11);
  }
  const Lanes even = (tmp12 + tmp13) * k0541196100;
  Descale<kOddShift>(d[2], even + tmp13 * k0765366865);
  Descale<kOddShift>(d[6], even - tmp12 * k1847759065);

  const Lanes z5 = (tmp4 + tmp6 + tmp5 + tmp7) * k1175875602;
  const Lanes z1 = -(tmp4 + tmp7) * k0899976223;
  const Lanes z2 = -(tmp5 + tmp6) * k2562915447;
  const Lanes z3 = -(tmp4 + tmp6) * k1961570560 + z5;
  const Lanes z4 = -(tmp5 + tmp7) * k0390180644 + z5;
  Descale<kOddShift>(d[7], tmp4 * k0298631336 + z1 + z3);
  Descale<kOddShift>(d[5], tmp5 * k2053119869 + z2 + z4);
  Descale<kOddShift>(d[3], tmp6 * k3072711026 + z2 + z3);
  Descale<kOddShift>(d[1], tmp7 * k1501321110 + z1 + z4);
}

// Each block's rows to its columns, in three rounds of shuffles within each half.
[[gnu::always_inline]] inline void Transpose(Lanes (&d)[8]) {
  Lanes t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = __builtin_shufflevector(d[i], d[i + 1], 0, 16, 1, 17, 4, 20, 5, 21, 8, 24, 9, 25, 12, 28, 13, 29);
    t[i + 1] = __builtin_shufflevector(d[i], d[i + 1], 2, 18, 3, 19, 6, 22, 7, 23, 10, 26, 11, 27, 14, 30, 15, 31);
  }
  for (int i = 0; i < 8; i += 4) {
    for (int h = 0; h < 2; ++h) {
      u[i + 2 * h] =
          __builtin_shufflevector(t[i + h], t[i + h + 2], 0, 1, 16, 17, 4, 5, 20, 21, 8, 9, 24, 25, 12, 13, 28, 29);
      u[i + 2 * h + 1] =
          __builtin_shufflevector(t[i + h], t[i + h + 2], 2, 3, 18, 19, 6, 7, 22, 23, 10, 11, 26, 27, 14, 15, 30, 31);
    }
  }
  for (int i = 0; i < 4; ++i) {
    d[i] = __builtin_shufflevector(u[i], u[i + 4], 0, 1, 2, 3, 16, 17, 18, 19, 8, 9, 10, 11, 24, 25, 26, 27);
    d[i + 4] = __builtin_shufflevector(u[i], u[i + 4], 4, 5, 6, 7, 20, 21, 22, 23, 12, 13, 14, 15, 28, 29, 30, 31);
  }
}

// Blocks go through in groups, their samples first widened into a staging area, so that the
// compiler loads lanes from whole vectors already written out (widening bytes straight into
// lanes, it moves them one by one).
constexpr int kGroupBlocks = 16;
constexpr int kGroupWidth = kGroupBlocks * 8;

[[gnu::always_inline]] inline void TransformGroup(const std::int32_t (&stage)[8][kGroupWidth], int blocks,
                                                  const UnsignedLanes (&reciprocal)[8],
                                                  const UnsignedLanes (&correction)[8], const UnsignedLanes (&shift)[8],
                                                  std::int16_t* out) {
  for (int b = 0; b < blocks; b += 2) {
    // An odd last block is paired with itself.
    const int second = b + 1 < blocks ? b + 1 : b;
    Lanes d[8];
    for (int y = 0; y < 8; ++y) {
      std::memcpy(&d[y], &stage[y][8 * b], 32);
      std::memcpy(reinterpret_cast<char*>(&d[y]) + 32, &stage[y][8 * second], 32);
    }
    // Rows first, as the library does, with each row a lane; then the columns.
    Transpose(d);
    Pass<true>(d);
    Transpose(d);
    Pass<false>(d);
    std::int16_t* first = out + static_cast<std::size_t>(b) * kJpegBlockValues;
    std::int16_t* next = out + static_cast<std::size_t>(second) * kJpegBlockValues;
    for (int k = 0; k < 8; ++k) {
      const Lanes sign = d[k] >> 31;
      const UnsignedLanes magnitude = reinterpret_cast<UnsignedLanes>((d[k] ^ sign) - sign);
      const UnsignedLanes quotient = ((magnitude + correction[k]) * reciprocal[k]) >> shift[k];
      const ShortLanes values = __builtin_convertvector((reinterpret_cast<Lanes>(quotient) ^ sign) - sign, ShortLanes);
      std::memcpy(first + 8 * k, &values, 16);
      std::memcpy(next + 8 * k, reinterpret_cast<const std::uint8_t*>(&values) + 16, 16);
    }
  }
}

[[gnu::always_inline]] inline void TransformRow(const std::uint8_t* samples, std::size_t stride, int blocks,
                                                const JpegDivisors& divisors, std::int16_t* out) {
  UnsignedLanes reciprocal[8], correction[8], shift[8];
  for (int k = 0; k < 8; ++k)
    for (int j = 0; j < 16; ++j) {
      const std::size_t at = static_cast<std::size_t>(8 * k + j % 8);
      reciprocal[k][j] = divisors.reciprocal[at];
      correction[k][j] = divisors.correction[at];
      shift[k][j] = static_cast<std::uint32_t>(divisors.shift[at]);
    }
  alignas(64) std::int32_t stage[8][kGroupWidth];
  for (int group = 0; group < blocks; group += kGroupBlocks) {
    const int count = std::min(kGroupBlocks, blocks - group);
    for (int y = 0; y < 8; ++y) {
      const std::uint8_t* row = samples + static_cast<std::size_t>(y) * stride + 8 * group;
      for (int x = 0; x < 8 * count; ++x) stage[y][x] = row[x] - 128;
    }
    TransformGroup(stage, count, reciprocal, correction, shift,
                   out + static_cast<std::size_t>(group) * kJpegBlockValues);
  }
}

void ForwardDctRowPortable(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                           std::int16_t* out) {
  TransformRow(samples, stride, blocks, divisors, out);
}

}  // namespace

std::vector<ForwardDctRowFunction> ForwardDctRowImplementations() {
  std::vector<ForwardDctRowFunction> implementations;
#if defined(__x86_64__)
  if (HasAvx512()) implementations.push_back(detail::ForwardDctRowAvx512);
  if (HasAvx2()) implementations.push_back(detail::ForwardDctRowAvx2);
#endif
  implementations.push_back(ForwardDctRowPortable);
  return implementations;
}

JpegDivisors DivisorsFor(const std::array<std::uint16_t, kJpegBlockValues>& table) {
  JpegDivisors divisors;
  for (int i = 0; i < kJpegBlockValues; ++i) {
    // The DCT leaves its results 8 times too large.
    const std::uint32_t divisor = static_cast<std::uint32_t>(table[i]) << 3;
    // x / d as (x + c) * f >> r, f = 2^r / d rounded, r = 16 + floor(log2 d), with the
    // rounding of f made good by c (Alverson's reciprocal division); c includes d / 2 so
    // that the quotient is rounded to nearest.
    int r = 16 + (std::bit_width(divisor) - 1);
    std::uint32_t f = (std::uint32_t{1} << r) / divisor;
    const std::uint32_t remainder = (std::uint32_t{1} << r) % divisor;
    std::uint32_t c = divisor / 2;
    if (remainder == 0) {
      f >>= 1;
      --r;
    } else if (remainder <= divisor / 2) {
      ++c;
    } else {
      ++f;
    }
    divisors.reciprocal[i] = static_cast<std::uint16_t>(f);
    divisors.correction[i] = static_cast<std::uint16_t>(c);
    divisors.shift[i] = r;
    // r is 18 to 26 for the divisors of 8-bit tables (8 to 2040), so the scale fits.
    divisors.scale[i] = static_cast<std::uint16_t>(std::uint32_t{1} << (32 - r));
  }
  return divisors;
}

void ForwardDctRow(const std::uint8_t* samples, std::size_t stride, int blocks, const JpegDivisors& divisors,
                   std::int16_t* out) {
  static const ForwardDctRowFunction transform = ForwardDctRowImplementations().front();
  transform(samples, stride, blocks, divisors, out);
}

}  // namespace imaging
