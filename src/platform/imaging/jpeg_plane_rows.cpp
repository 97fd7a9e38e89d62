#include "imaging/jpeg_plane_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace imaging::detail {
namespace {

// Pixels go through the colour arithmetic in blocks: widened into integer lanes, converted,
// and narrowed back, so that the compiler keeps the arithmetic in vector registers. The
// arithmetic is the library's own, which it keeps in tables.
constexpr int kChunk = 64;

std::int32_t Clamp(std::int32_t value) { return std::min(std::max(value, 0), 255); }

// Every loop runs a whole chunk from arrays of its own, copied in and out around it: a loop
// with a fixed trip count over local arrays is one the compiler vectorises.
void YccToRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int width, std::uint8_t* out) {
  for (int start = 0; start < width; start += kChunk) {
    const std::size_t count = static_cast<std::size_t>(std::min(kChunk, width - start));
    std::uint8_t inY[kChunk] = {}, inCb[kChunk] = {}, inCr[kChunk] = {};
    std::memcpy(inY, y + start, count);
    std::memcpy(inCb, cb + start, count);
    std::memcpy(inCr, cr + start, count);
    std::uint8_t r[kChunk], g[kChunk], b[kChunk];
    for (int i = 0; i < kChunk; ++i) {
      const std::int32_t luma = inY[i], blue = inCb[i] - 128, red = inCr[i] - 128;
      r[i] = static_cast<std::uint8_t>(Clamp(luma + ((Fix(1.40200) * red + kOneHalf) >> kScaleBits)));
      g[i] = static_cast<std::uint8_t>(
          Clamp(luma + ((-Fix(0.34414) * blue + kOneHalf + -Fix(0.71414) * red) >> kScaleBits)));
      b[i] = static_cast<std::uint8_t>(Clamp(luma + ((Fix(1.77200) * blue + kOneHalf) >> kScaleBits)));
    }
    std::uint8_t rgb[3 * kChunk];
    for (int i = 0; i < kChunk; ++i) {
      rgb[3 * i] = r[i];
      rgb[3 * i + 1] = g[i];
      rgb[3 * i + 2] = b[i];
    }
    std::memcpy(out + 3 * start, rgb, 3 * count);
  }
}

void RgbToYcc(const std::uint8_t* pixel, int width, std::uint8_t* y, std::uint8_t* cb, std::uint8_t* cr) {
  for (int start = 0; start < width; start += kChunk) {
    const std::size_t count = static_cast<std::size_t>(std::min(kChunk, width - start));
    std::uint8_t rgb[3 * kChunk] = {};
    std::memcpy(rgb, pixel + 3 * start, 3 * count);
    std::uint8_t r[kChunk], g[kChunk], b[kChunk];
    for (int i = 0; i < kChunk; ++i) {
      r[i] = rgb[3 * i];
      g[i] = rgb[3 * i + 1];
      b[i] = rgb[3 * i + 2];
    }
    std::uint8_t outY[kChunk], outCb[kChunk], outCr[kChunk];
    for (int i = 0; i < kChunk; ++i) {
      const std::int32_t red = r[i], green = g[i], blue = b[i];
      outY[i] = static_cast<std::uint8_t>(
          (Fix(0.29900) * red + Fix(0.58700) * green + Fix(0.11400) * blue + kOneHalf) >> kScaleBits);
      // Rounded by a half less one, so that the largest value stays 255.
      outCb[i] = static_cast<std::uint8_t>(
          (-Fix(0.16874) * red - Fix(0.33126) * green + Fix(0.50000) * blue + (128 << kScaleBits) + kOneHalf - 1) >>
          kScaleBits);
      outCr[i] = static_cast<std::uint8_t>(
          (Fix(0.50000) * red - Fix(0.41869) * green - Fix(0.08131) * blue + (128 << kScaleBits) + kOneHalf - 1) >>
          kScaleBits);
    }
    std::memcpy(y + start, outY, count);
    std::memcpy(cb + start, outCb, count);
    std::memcpy(cr + start, outCr, count);
  }
}

// The columns between the first and the last, in chunks: each output pair computed from a
// copy of the input with a column either side into two arrays, interleaved after.
template <class Even, class Odd>
void UpsampleChunks(const std::uint8_t* near, const std::uint8_t* far, int inWidth, std::uint8_t* __restrict out,
                    Even even, Odd odd) {
  for (int start = 1; start < inWidth - 1; start += kChunk) {
    const int count = std::min(kChunk, inWidth - 1 - start);
    std::uint8_t nearby[kChunk + 2] = {}, farther[kChunk + 2] = {};
    std::memcpy(nearby, near + start - 1, static_cast<std::size_t>(count + 2));
    std::memcpy(farther, far + start - 1, static_cast<std::size_t>(count + 2));
    std::uint8_t pair[2 * kChunk];
    for (int i = 0; i < kChunk; ++i) {
      pair[2 * i] = static_cast<std::uint8_t>(even(nearby, farther, i + 1));
      pair[2 * i + 1] = static_cast<std::uint8_t>(odd(nearby, farther, i + 1));
    }
    std::memcpy(out + 2 * start, pair, static_cast<std::size_t>(2 * count));
  }
}

// Three quarters of the nearer sample and one of the farther, the pairs rounded one down and
// one up so that no direction is favoured; down too, the same filter of the column sums.
void UpsampleInterior(const std::uint8_t* near, const std::uint8_t* far, int inWidth, std::uint8_t* out) {
  if (!far) {
    UpsampleChunks(
        near, near, inWidth, out,
        [](const std::uint8_t* n, const std::uint8_t*, int x) { return (n[x] * 3 + n[x - 1] + 1) >> 2; },
        [](const std::uint8_t* n, const std::uint8_t*, int x) { return (n[x] * 3 + n[x + 1] + 2) >> 2; });
    return;
  }
  const auto sum = [](const std::uint8_t* n, const std::uint8_t* f, int x) { return n[x] * 3 + f[x]; };
  UpsampleChunks(
      near, far, inWidth, out,
      [&](const std::uint8_t* n, const std::uint8_t* f, int x) { return (sum(n, f, x) * 3 + sum(n, f, x - 1) + 8) >> 4; },
      [&](const std::uint8_t* n, const std::uint8_t* f, int x) {
        return (sum(n, f, x) * 3 + sum(n, f, x + 1) + 7) >> 4;
      });
}

// Rounding alternates between down and up from column to column.
void Downsample(const std::uint8_t* __restrict top, const std::uint8_t* __restrict bottom, int outWidth,
                std::uint8_t* __restrict out) {
  if (!bottom) {
    for (int x = 0; x < outWidth; ++x) out[x] = static_cast<std::uint8_t>((top[2 * x] + top[2 * x + 1] + (x & 1)) >> 1);
    return;
  }
  for (int x = 0; x < outWidth; ++x)
    out[x] = static_cast<std::uint8_t>((top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 1 + (x & 1)) >>
                                       2);
}

}  // namespace

const PlaneRowKernels kPortableRows = {YccToRgb, RgbToYcc, UpsampleInterior, Downsample};

}  // namespace imaging::detail
