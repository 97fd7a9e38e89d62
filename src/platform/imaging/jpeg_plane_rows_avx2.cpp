// The planes' row arithmetic in AVX2, in 16-bit lanes where that is exact and in 32-bit pairs
// (vpmaddwd) where it is not, as libjpeg-turbo's own SIMD converters do; rows too narrow for
// a whole step take the portable code.

#include <immintrin.h>

#include <array>

#include "imaging/jpeg_plane_rows.h"

namespace imaging::detail {
namespace {

constexpr std::uint8_t kNone = 0x80;  // a byte shuffle's zero

// Shuffles between 16 pixels of planar bytes and their 48 interleaved bytes, one table of 16
// per chunk of 16 interleaved bytes and per component: interleaving takes pixel i of
// component c to byte 3i + c.
using ShuffleTables = std::array<std::array<std::uint8_t, 16>, 9>;

constexpr ShuffleTables InterleaveTables() {
  ShuffleTables tables{};
  for (int chunk = 0; chunk < 3; ++chunk)
    for (int c = 0; c < 3; ++c)
      for (int j = 0; j < 16; ++j) {
        const int at = 16 * chunk + j;
        tables[static_cast<std::size_t>(chunk * 3 + c)][static_cast<std::size_t>(j)] =
            at % 3 == c ? static_cast<std::uint8_t>(at / 3) : kNone;
      }
  return tables;
}

constexpr ShuffleTables DeinterleaveTables() {
  ShuffleTables tables{};
  for (int chunk = 0; chunk < 3; ++chunk)
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 16; ++i) {
        const int at = 3 * i + c;
        tables[static_cast<std::size_t>(chunk * 3 + c)][static_cast<std::size_t>(i)] =
            at / 16 == chunk ? static_cast<std::uint8_t>(at % 16) : kNone;
      }
  return tables;
}

constexpr ShuffleTables kInterleave = InterleaveTables();
constexpr ShuffleTables kDeinterleave = DeinterleaveTables();

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Table(const ShuffleTables& tables, int chunk, int c) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(tables[static_cast<std::size_t>(chunk * 3 + c)].data())));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Load(const std::uint8_t* at) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}
[[gnu::target("avx2"), gnu::always_inline]] inline void Store(std::uint8_t* at, __m256i value) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}
// 16 bytes into 16-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Widen(const std::uint8_t* at) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
}
// Two 16-bit multipliers for vpmaddwd, `first` for the even lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Pair(int first, int second) {
  return _mm256_set1_epi32(static_cast<int>((static_cast<std::uint32_t>(second) << 16) |
                                            static_cast<std::uint16_t>(first)));
}
// Two vectors of 16-bit values into bytes, saturated, in their order.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Narrow(__m256i low, __m256i high) {
  return _mm256_permute4x64_epi64(_mm256_packus_epi16(low, high), 0xd8);
}

// Steps of `step` columns over [first, end), the last one moved back to end at `end`: every
// column's result depends on its inputs alone, so a column done twice comes out the same.
template <class Body>
[[gnu::target("avx2"), gnu::always_inline]] inline void Steps(int first, int end, int step, Body body) {
  for (int x = first; x < end; x += step) body(x + step <= end ? x : end - step);
}

// R - Y, G - Y and B - Y of 16 pixels. 1.402 and 1.772 are 1 + 0.402 and 2 - 0.228, the
// fractions by a high multiply of twice the value, rounded, which gives the library's value for
// every chroma; G by pairs in 32 bits, its -0.71414 as 0.28586 - 1.
struct Differences {
  __m256i r, g, b;
};
[[gnu::target("avx2"), gnu::always_inline]] inline Differences ChromaToRgb(__m256i cb, __m256i cr) {
  const __m256i center = _mm256_set1_epi16(128), one = _mm256_set1_epi16(1);
  cb = _mm256_sub_epi16(cb, center);
  cr = _mm256_sub_epi16(cr, center);
  const __m256i twiceCb = _mm256_add_epi16(cb, cb), twiceCr = _mm256_add_epi16(cr, cr);
  const __m256i redPart =
      _mm256_srai_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(twiceCr, _mm256_set1_epi16(static_cast<short>(Fix(0.40200)))), one), 1);
  const __m256i bluePart =
      _mm256_srai_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(twiceCb, _mm256_set1_epi16(static_cast<short>(-Fix(0.22800)))), one), 1);
  const __m256i greenFactors = Pair(-Fix(0.34414), Fix(0.28586)), half = _mm256_set1_epi32(kOneHalf);
  const __m256i low = _mm256_srai_epi32(
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(cb, cr), greenFactors), half), kScaleBits);
  const __m256i high = _mm256_srai_epi32(
      _mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(cb, cr), greenFactors), half), kScaleBits);
  return {_mm256_add_epi16(redPart, cr), _mm256_sub_epi16(_mm256_packs_epi32(low, high), cr),
          _mm256_add_epi16(bluePart, twiceCb)};
}

[[gnu::target("avx2")]] void YccToRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width,
                                      std::uint8_t* out) {
  if (width < 32) {
    kPortableRows.yccToRgb(y, cb, cr, width, out);
    return;
  }
  Steps(0, width, 32, [&](int x) __attribute__((target("avx2"))) {
    // Pixels x to x + 15 and x + 16 to x + 31, each channel narrowed into one vector with the
    // first 16 in its low lane, which the byte shuffles then interleave lane by lane.
    const Differences first = ChromaToRgb(Widen(cb + x), Widen(cr + x));
    const Differences second = ChromaToRgb(Widen(cb + x + 16), Widen(cr + x + 16));
    const __m256i lumaFirst = Widen(y + x), lumaSecond = Widen(y + x + 16);
    const __m256i channels[3] = {
        Narrow(_mm256_add_epi16(lumaFirst, first.r), _mm256_add_epi16(lumaSecond, second.r)),
        Narrow(_mm256_add_epi16(lumaFirst, first.g), _mm256_add_epi16(lumaSecond, second.g)),
        Narrow(_mm256_add_epi16(lumaFirst, first.b), _mm256_add_epi16(lumaSecond, second.b))};
    __m256i chunks[3];
    for (int chunk = 0; chunk < 3; ++chunk)
      chunks[chunk] = _mm256_or_si256(
          _mm256_or_si256(_mm256_shuffle_epi8(channels[0], Table(kInterleave, chunk, 0)),
                          _mm256_shuffle_epi8(channels[1], Table(kInterleave, chunk, 1))),
          _mm256_shuffle_epi8(channels[2], Table(kInterleave, chunk, 2)));
    std::uint8_t* at = out + 3 * x;
    Store(at, _mm256_permute2x128_si256(chunks[0], chunks[1], 0x20));
    Store(at + 32, _mm256_permute2x128_si256(chunks[2], chunks[0], 0x30));
    Store(at + 64, _mm256_permute2x128_si256(chunks[1], chunks[2], 0x31));
  });
}

// Y, Cb and Cr of 8 pixels from their R and G, and B and G, in pairs of 16-bit lanes; 0.587
// is 0.337 + 0.250 so that each factor fits 16 bits, and the halves are shifts.
[[gnu::target("avx2"), gnu::always_inline]] inline void RgbPairsToYcc(__m256i redGreen, __m256i blueGreen,
                                                                     __m256i& y, __m256i& cb, __m256i& cr) {
  const __m256i half = _mm256_set1_epi32(kOneHalf);
  const __m256i chromaOffset = _mm256_set1_epi32((128 << kScaleBits) + kOneHalf - 1);
  const __m256i halfRed = _mm256_srli_epi32(_mm256_slli_epi32(redGreen, 16), 1);
  const __m256i halfBlue = _mm256_srli_epi32(_mm256_slli_epi32(blueGreen, 16), 1);
  y = _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(redGreen, Pair(Fix(0.29900), Fix(0.33700))),
                                        _mm256_madd_epi16(blueGreen, Pair(Fix(0.11400), Fix(0.25000)))),
                       half);
  cb = _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(redGreen, Pair(-Fix(0.16874), -Fix(0.33126))), halfBlue),
                        chromaOffset);
  cr = _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(blueGreen, Pair(-Fix(0.08131), -Fix(0.41869))), halfRed),
                        chromaOffset);
  y = _mm256_srli_epi32(y, kScaleBits);
  cb = _mm256_srli_epi32(cb, kScaleBits);
  cr = _mm256_srli_epi32(cr, kScaleBits);
}

// 16 pixels' R, G and B in 16-bit lanes to Y, Cb and Cr in 16-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline void RgbToYcc16(__m256i r, __m256i g, __m256i b, __m256i ycc[3]) {
  __m256i low[3], high[3];
  RgbPairsToYcc(_mm256_unpacklo_epi16(r, g), _mm256_unpacklo_epi16(b, g), low[0], low[1], low[2]);
  RgbPairsToYcc(_mm256_unpackhi_epi16(r, g), _mm256_unpackhi_epi16(b, g), high[0], high[1], high[2]);
  for (int c = 0; c < 3; ++c) ycc[c] = _mm256_packs_epi32(low[c], high[c]);
}

[[gnu::target("avx2")]] void RgbToYcc(const std::uint8_t* pixel, int width, std::uint8_t* y, std::uint8_t* cb,
                                      std::uint8_t* cr) {
  if (width < 32) {
    kPortableRows.rgbToYcc(pixel, width, y, cb, cr);
    return;
  }
  Steps(0, width, 32, [&](int x) __attribute__((target("avx2"))) {
    // Chunk k of pixels x to x + 15 in the low lane and of the next 16 in the high one.
    const std::uint8_t* at = pixel + 3 * x;
    const __m256i a = Load(at), b = Load(at + 32), c = Load(at + 64);
    const __m256i chunks[3] = {_mm256_permute2x128_si256(a, b, 0x30), _mm256_permute2x128_si256(a, c, 0x21),
                               _mm256_permute2x128_si256(b, c, 0x30)};
    __m256i channels[3];
    for (int ch = 0; ch < 3; ++ch)
      channels[ch] = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(chunks[0], Table(kDeinterleave, 0, ch)),
                                                     _mm256_shuffle_epi8(chunks[1], Table(kDeinterleave, 1, ch))),
                                     _mm256_shuffle_epi8(chunks[2], Table(kDeinterleave, 2, ch)));
    // Widening within lanes gives pixels 0-7 and 16-23, then 8-15 and 24-31; narrowing within
    // lanes puts them back in order.
    const __m256i zero = _mm256_setzero_si256();
    __m256i low[3], high[3];
    RgbToYcc16(_mm256_unpacklo_epi8(channels[0], zero), _mm256_unpacklo_epi8(channels[1], zero),
               _mm256_unpacklo_epi8(channels[2], zero), low);
    RgbToYcc16(_mm256_unpackhi_epi8(channels[0], zero), _mm256_unpackhi_epi8(channels[1], zero),
               _mm256_unpackhi_epi8(channels[2], zero), high);
    Store(y + x, _mm256_packus_epi16(low[0], high[0]));
    Store(cb + x, _mm256_packus_epi16(low[1], high[1]));
    Store(cr + x, _mm256_packus_epi16(low[2], high[2]));
  });
}

// Output pairs of 16 input columns, even and odd columns in the low and high byte of each
// 16-bit lane, which stores them interleaved.
[[gnu::target("avx2"), gnu::always_inline]] inline void StorePairs(std::uint8_t* at, __m256i even, __m256i odd) {
  Store(at, _mm256_or_si256(even, _mm256_slli_epi16(odd, 8)));
}

// Three times the nearer row's 16 samples and once the farther's.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i ColumnSums(const std::uint8_t* near, const std::uint8_t* far) {
  const __m256i nearer = Widen(near);
  return _mm256_add_epi16(_mm256_add_epi16(nearer, nearer), _mm256_add_epi16(nearer, Widen(far)));
}

[[gnu::target("avx2")]] void UpsampleInterior(const std::uint8_t* near, const std::uint8_t* far, int inWidth,
                                              std::uint8_t* out) {
  if (inWidth - 2 < 16) {
    kPortableRows.upsampleInterior(near, far, inWidth, out);
    return;
  }
  if (!far) {
    const __m256i one = _mm256_set1_epi16(1), two = _mm256_set1_epi16(2);
    Steps(1, inWidth - 1, 16, [&](int x) __attribute__((target("avx2"))) {
      const __m256i here = Widen(near + x);
      const __m256i thrice = _mm256_add_epi16(_mm256_add_epi16(here, here), here);
      StorePairs(out + 2 * x,
                 _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(thrice, Widen(near + x - 1)), one), 2),
                 _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(thrice, Widen(near + x + 1)), two), 2));
    });
    return;
  }
  const __m256i eight = _mm256_set1_epi16(8), seven = _mm256_set1_epi16(7);
  Steps(1, inWidth - 1, 16, [&](int x) __attribute__((target("avx2"))) {
    const __m256i here = ColumnSums(near + x, far + x);
    const __m256i thrice = _mm256_add_epi16(_mm256_add_epi16(here, here), here);
    StorePairs(out + 2 * x,
               _mm256_srli_epi16(
                   _mm256_add_epi16(_mm256_add_epi16(thrice, ColumnSums(near + x - 1, far + x - 1)), eight), 4),
               _mm256_srli_epi16(
                   _mm256_add_epi16(_mm256_add_epi16(thrice, ColumnSums(near + x + 1, far + x + 1)), seven), 4));
  });
}

// Sums of byte pairs by a multiply-add with ones, the rounding bias alternating by lane.
[[gnu::target("avx2")]] void Downsample(const std::uint8_t* top, const std::uint8_t* bottom, int outWidth,
                                        std::uint8_t* out) {
  if (outWidth < 32) {
    kPortableRows.downsample(top, bottom, outWidth, out);
    return;
  }
  const __m256i ones = _mm256_set1_epi8(1);
  const auto sums = [&](const std::uint8_t* at) __attribute__((target("avx2"))) {
    return _mm256_maddubs_epi16(Load(at), ones);
  };
  if (!bottom) {
    const __m256i bias = Pair(0, 1);
    Steps(0, outWidth, 32, [&](int x) __attribute__((target("avx2"))) {
      const __m256i low = _mm256_srli_epi16(_mm256_add_epi16(sums(top + 2 * x), bias), 1);
      const __m256i high = _mm256_srli_epi16(_mm256_add_epi16(sums(top + 2 * x + 32), bias), 1);
      Store(out + x, Narrow(low, high));
    });
    return;
  }
  const __m256i bias = Pair(1, 2);
  Steps(0, outWidth, 32, [&](int x) __attribute__((target("avx2"))) {
    const auto square = [&](int at) __attribute__((target("avx2"))) {
      return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(sums(top + at), sums(bottom + at)), bias), 2);
    };
    Store(out + x, Narrow(square(2 * x), square(2 * x + 32)));
  });
}

}  // namespace

const PlaneRowKernels kAvx2Rows = {YccToRgb, RgbToYcc, UpsampleInterior, Downsample};

}  // namespace imaging::detail
