/*
 * Converts between interleaved pixel rows and separate JPEG component planes, in both directions
 * and in integer arithmetic alone. PlaneLayoutOf comes first: it accepts or refuses a sampling and
 * works out the ratios and block counts that both conversions index by. PlanesToPixels widens
 * subsampled rows with a triangle filter and then mixes the colours; PixelsToPlanes separates the
 * colours into scratch rows, extends them to whole blocks and averages them down. Neither checks
 * its buffers, so callers size them from the layout. Calls share only a function pointer chosen
 * once, so bands can run in parallel if each has its own output and scratch.
 */
#include "imaging/jpeg_planes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/cpu_features.h"

namespace imaging {
namespace {

// libjpeg's fixed-point colour arithmetic: constants scaled by 2^16, rounded to nearest.
constexpr int kScaleBits = 16;
// Half a unit at this scale. Added before a right shift by kScaleBits, it turns the shift's
// rounding down into rounding to nearest.
constexpr std::int32_t kOneHalf = std::int32_t{1} << (kScaleBits - 1);
// Adding 0.5 and truncating rounds correctly for positive values only, which is why negative
// coefficients are written as -Fix(x) and not Fix(-x). Fix(0.29900) is 19595.
constexpr std::int32_t Fix(double x) { return static_cast<std::int32_t>(x * (1 << kScaleBits) + 0.5); }

// Pixels go through the colour arithmetic in blocks: widened into integer lanes, converted,
// and narrowed back, so that the compiler keeps the arithmetic in vector registers. The
// arithmetic is the library's own, which it keeps in tables.
constexpr int kChunk = 64;

// Colour sums can leave the byte range: luma 250 with a red difference of 100 gives 250 + 140 =
// 390, which a bare cast to a byte would wrap to 134 instead of holding at 255.
[[gnu::always_inline]] inline std::int32_t Clamp(std::int32_t value) { return std::min(std::max(value, 0), 255); }

// Every loop runs a whole chunk from arrays of its own, copied in and out around it: a loop
// with a fixed trip count over local arrays is one the compiler vectorises.
[[gnu::always_inline]] inline void YccToRgb(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr,
                                            int width, std::uint8_t* out) {
  // A width of 100 takes two chunks, 64 pixels and then 36. The second still computes 64 lanes,
  // the spare ones from zeros, but only `count` pixels are copied in and out, so nothing beyond
  // `width` is read or written.
  for (int start = 0; start < width; start += kChunk) {
    const std::size_t count = static_cast<std::size_t>(std::min(kChunk, width - start));
    std::uint8_t inY[kChunk] = {}, inCb[kChunk] = {}, inCr[kChunk] = {};
    std::memcpy(inY, y + start, count);
    std::memcpy(inCb, cb + start, count);
    std::memcpy(inCr, cr + start, count);
    std::uint8_t r[kChunk], g[kChunk], b[kChunk];
    for (int i = 0; i < kChunk; ++i) {
      // Chroma is stored with 128 as its neutral value. Taking that off gives signed differences,
      // so a pixel with both at 128 comes out as grey at its luma.
      const std::int32_t luma = inY[i], blue = inCb[i] - 128, red = inCr[i] - 128;
      r[i] = static_cast<std::uint8_t>(Clamp(luma + ((Fix(1.40200) * red + kOneHalf) >> kScaleBits)));
      // Both products are added before the one shift, with a single rounding term. Shifting each
      // on its own would round twice and could differ by one from the library's result.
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

[[gnu::always_inline]] inline void RgbToYcc(const std::uint8_t* pixel, int width, std::uint8_t* y, std::uint8_t* cb,
                                            std::uint8_t* cr) {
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
      // The three weights, 19595, 38470 and 7471, add up to exactly 65536, so a grey pixel keeps
      // its value as luma and white stays at 255 without a clamp.
      outY[i] = static_cast<std::uint8_t>(
          (Fix(0.29900) * red + Fix(0.58700) * green + Fix(0.11400) * blue + kOneHalf) >> kScaleBits);
      // Rounded by a half less one, so that the largest value stays 255.
      outCb[i] = static_cast<std::uint8_t>(
          (-Fix(0.16874) * red - Fix(0.33126) * green + Fix(0.50000) * blue + (128 << kScaleBits) + kOneHalf - 1) >>
          kScaleBits);
      // For pure red the sum is 32768 * 255 + 8388608 + 32767 = 16777215, which shifts down to
      // 255. One more would give 256 and wrap to 0 in the byte. The negative weights add up to the
      // positive one, so greys land on 128.
      outCr[i] = static_cast<std::uint8_t>(
          (Fix(0.50000) * red - Fix(0.41869) * green - Fix(0.08131) * blue + (128 << kScaleBits) + kOneHalf - 1) >>
          kScaleBits);
    }
    std::memcpy(y + start, outY, count);
    std::memcpy(cb + start, outCb, count);
    std::memcpy(cr + start, outCr, count);
  }
}

// The columns between the first and the last, in chunks: each output pair computed into two
// arrays of its own and interleaved after, so that both steps vectorise.
[[gnu::always_inline]] inline int Components(const JpegPlaneLayout& layout) {
  return static_cast<int>(layout.planes.size());
}

// The columns between the first and the last, in chunks: each output pair computed from a
// copy of the input with a column either side into two arrays, interleaved after.
template <class Even, class Odd>
[[gnu::always_inline]] inline void UpsampleInterior(const std::uint8_t* near, const std::uint8_t* far, int inWidth,
                                                    std::uint8_t* __restrict out, Even even, Odd odd) {
  // Covers columns 1 to inWidth - 2; the callers write the first and last pairs themselves because
  // those lack a neighbour on one side. With inWidth 100 the chunks start at 1 and 65 and hold 64
  // and 34 columns. With inWidth 2 the loop does not run.
  for (int start = 1; start < inWidth - 1; start += kChunk) {
    const int count = std::min(kChunk, inWidth - 1 - start);
    std::uint8_t nearby[kChunk + 2] = {}, farther[kChunk + 2] = {};
    // The copy starts one column early and ends one late, so `x - 1` and `x + 1` in the filters
    // stay inside the local array. Column start + i therefore sits at index i + 1.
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
// one up so that no direction is favoured.
[[gnu::always_inline]] inline void UpsampleWide(const std::uint8_t* __restrict in, int inWidth,
                                                std::uint8_t* __restrict out) {
  // Outer samples have no neighbour beyond them and are copied unchanged. The samples 10, 20, 30
  // become 10, 13, 17, 23, 27, 30. Reading in[1] needs at least two columns, which PlaneLayoutOf
  // ensures by refusing narrower subsampled planes.
  out[0] = in[0];
  out[1] = static_cast<std::uint8_t>((in[0] * 3 + in[1] + 2) >> 2);
  UpsampleInterior(
      in, in, inWidth, out,
      [](const std::uint8_t* n, const std::uint8_t*, int x) { return (n[x] * 3 + n[x - 1] + 1) >> 2; },
      [](const std::uint8_t* n, const std::uint8_t*, int x) { return (n[x] * 3 + n[x + 1] + 2) >> 2; });
  const int last = inWidth - 1;
  out[2 * last] = static_cast<std::uint8_t>((in[last] * 3 + in[last - 1] + 1) >> 2);
  out[2 * last + 1] = in[last];
}

// The same triangle filter in both directions: `near` is the plane row of this image row,
// `far` the one beyond it.
[[gnu::always_inline]] inline void UpsampleWideTall(const std::uint8_t* __restrict near,
                                                    const std::uint8_t* __restrict far, int inWidth,
                                                    std::uint8_t* __restrict out) {
  // The vertical step, kept at four times its value so that rounding happens once, at the end.
  // After the horizontal step the weights are 9, 3, 3 and 1 sixteenths. Near samples 100, 80 over
  // far samples 60, 40 give sums 360 and 280, so out[1] is (1080 + 280 + 7) >> 4 = 85.
  const auto sum = [&](int x) { return near[x] * 3 + far[x]; };
  out[0] = static_cast<std::uint8_t>((sum(0) * 4 + 8) >> 4);
  out[1] = static_cast<std::uint8_t>((sum(0) * 3 + sum(1) + 7) >> 4);
  // Same sum as above, but over the chunk copies that UpsampleInterior passes in, whose indexes
  // are not the plane's columns. Using `sum` in the interior would read the wrong samples.
  const auto chunkSum = [](const std::uint8_t* n, const std::uint8_t* f, int x) { return n[x] * 3 + f[x]; };
  UpsampleInterior(
      near, far, inWidth, out,
      [&](const std::uint8_t* n, const std::uint8_t* f, int x) {
        return (chunkSum(n, f, x) * 3 + chunkSum(n, f, x - 1) + 8) >> 4;
      },
      [&](const std::uint8_t* n, const std::uint8_t* f, int x) {
        return (chunkSum(n, f, x) * 3 + chunkSum(n, f, x + 1) + 7) >> 4;
      });
  const int last = inWidth - 1;
  // The bias is 8 for the left output of a pair and 7 for the right one, at the edges as in the
  // interior. Changing either would shift exact halves by one.
  out[2 * last] = static_cast<std::uint8_t>((sum(last) * 3 + sum(last - 1) + 8) >> 4);
  out[2 * last + 1] = static_cast<std::uint8_t>((sum(last) * 4 + 7) >> 4);
}

// Plane row `index` of the band (which may lie just outside it) for component c.
[[gnu::always_inline]] inline const std::uint8_t* BandRow(const JpegPlaneBand& band, int c, int index,
                                                          int bandPlaneRows) {
  // Only one row outside the band can be reached on either side. The pointers may be null at the
  // image's top and bottom, so the caller has to rule out the plane's own edges first, as
  // ConvertPlanes does.
  if (index < 0) return band.above[c];
  if (index >= bandPlaneRows) return band.below[c];
  return band.rows[c][index];
}

}  // namespace

// Returns nothing for input the conversions below cannot handle, so a caller needs another route
// for those images. Everything else here relies on a layout that passed these checks.
std::optional<JpegPlaneLayout> PlaneLayoutOf(int width, int height, JpegColorSpace colorSpace,
                                             const std::vector<JpegSampling>& sampling) {
  const int components = colorSpace == JpegColorSpace::Grey ? 1 : 3;
  std::vector<JpegSampling> factors = sampling;
  if (factors.empty()) {
    factors.assign(static_cast<std::size_t>(components), JpegSampling{});
    if (colorSpace == JpegColorSpace::YCbCr) factors[0] = {2, 2};
  }
  if (static_cast<int>(factors.size()) != components || width <= 0 || height <= 0) return std::nullopt;
  int maxH = 1, maxV = 1;
  for (const JpegSampling& f : factors) {
    if (f.horizontal < 1 || f.vertical < 1) return std::nullopt;
    maxH = std::max(maxH, f.horizontal);
    maxV = std::max(maxV, f.vertical);
  }
  // With every factor now 1 or 2, the divisions that give the ratios below are exact. The earlier
  // test for factors under 1 also keeps those divisions from dividing by zero.
  if (maxH > 2 || maxV > 2) return std::nullopt;
  JpegPlaneLayout layout;
  layout.width = width;
  layout.height = height;
  layout.colorSpace = colorSpace;
  layout.mcuRows = maxV * kJpegBlockSize;
  const auto divideUp = [](long long a, long long b) { return static_cast<int>((a + b - 1) / b); };
  for (const JpegSampling& f : factors) {
    JpegPlane plane;
    plane.horizontalRatio = maxH / f.horizontal;
    plane.verticalRatio = maxV / f.vertical;
    // A plane halved only vertically is refused, as there is no filter for it here.
    const bool supported = (plane.horizontalRatio == 1 && plane.verticalRatio == 1) ||
                           (plane.horizontalRatio == 2 && plane.verticalRatio <= 2);
    if (!supported) return std::nullopt;
    // Content is rounded up to whole samples and storage to whole blocks. For a width of 101 with
    // 2x2 luma, luma has 101 columns in 13 blocks (104 bytes a row) and chroma has 51 columns in 7
    // blocks (56 bytes). The product is widened so that doubling a large width cannot overflow an
    // int.
    plane.width = divideUp(static_cast<long long>(width) * f.horizontal, maxH);
    plane.height = divideUp(static_cast<long long>(height) * f.vertical, maxV);
    plane.blocksWide = divideUp(static_cast<long long>(width) * f.horizontal, maxH * kJpegBlockSize);
    plane.blocksHigh = divideUp(static_cast<long long>(height) * f.vertical, maxV * kJpegBlockSize);
    // The decoder does not filter a plane this narrow.
    if (plane.horizontalRatio == 2 && plane.width <= 2) return std::nullopt;
    layout.planes.push_back(plane);
  }
  return layout;
}

namespace {

// Works one image row at a time: finds or builds a full-width row for each component, then
// interleaves them. Being forced inline, this body is compiled again inside each wrapper below,
// under that wrapper's instruction set.
[[gnu::always_inline]] inline void ConvertPlanes(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow,
                                                 int rowCount, std::uint8_t* out, std::size_t stride) {
  const int components = Components(layout);
  const int width = layout.width;
  // One upsampled row per component, allocated only when some plane is halved in width. Upsampling
  // writes twice the plane's width, one more than the image's when that is odd, so each row has
  // room for width + 2.
  std::vector<std::uint8_t> upsampled;
  std::array<const std::uint8_t*, 3> samples{};
  for (int c = 0; c < components; ++c)
    if (layout.planes[static_cast<std::size_t>(c)].horizontalRatio == 2)
      upsampled.resize(static_cast<std::size_t>(components) * static_cast<std::size_t>(width + 2));
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < components; ++c) {
      const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
      const int vr = plane.verticalRatio;
      // Two image rows share a plane row when the vertical ratio is 2: rows 6 and 7 both take
      // plane row 3 as the near one.
      const int index = r / vr;
      const std::uint8_t* row = band.rows[c][index];
      if (plane.horizontalRatio == 1) {
        samples[static_cast<std::size_t>(c)] = row;
        continue;
      }
      std::uint8_t* target = upsampled.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(width + 2);
      if (vr == 1) {
        UpsampleWide(row, plane.width, target);
      } else {
        // The row beyond: above for the upper image row of a pair, below for the lower; the
        // plane's own first or last row at its edges, as the decoder repeats them.
        const int bandPlaneRows = (rowCount + 1) / 2;
        const int global = bandRow / 2 + index;
        const int step = r % 2 == 0 ? -1 : 1;
        // Judged by the row's place in the whole plane, not in the band. This is what keeps the
        // null `above` and `below` of the image's top and bottom from being read.
        const bool edge = global + step < 0 || global + step >= plane.height;
        const std::uint8_t* far = edge ? row : BandRow(band, c, index + step, bandPlaneRows);
        UpsampleWideTall(row, far, plane.width, target);
      }
      samples[static_cast<std::size_t>(c)] = target;
    }
    std::uint8_t* pixel = out + static_cast<std::size_t>(r) * stride;
    if (layout.colorSpace == JpegColorSpace::Grey) {
      std::memcpy(pixel, samples[0], static_cast<std::size_t>(width));
    } else if (layout.colorSpace == JpegColorSpace::Rgb) {
      for (int x = 0; x < width; ++x) {
        pixel[3 * x] = samples[0][x];
        pixel[3 * x + 1] = samples[1][x];
        pixel[3 * x + 2] = samples[2][x];
      }
    } else {
      YccToRgb(samples[0], samples[1], samples[2], width, pixel);
    }
  }
}

// Works in groups of one or two image rows, the number that yields one row of a vertically halved
// plane. Each group is separated into full-size scratch rows, extended to the right, and then
// reduced into every plane. `scratch` is overwritten, so two threads must not share one.
[[gnu::always_inline]] inline void ConvertPixels(const JpegPlaneLayout& layout, const std::uint8_t* pixels,
                                                 std::size_t stride, int rowCount, std::uint8_t* const* planes,
                                                 std::vector<std::uint8_t>& scratch) {
  const int components = Components(layout);
  const int width = layout.width;
  const int groupRows = layout.mcuRows / kJpegBlockSize;  // image rows a downsampled row stands for
  int fullWidth = 0;  // each plane reads its image rows out to whole blocks of its own
  // Planes can round up to different widths. For 101 columns at 2x2, luma needs 104 samples but
  // chroma reads 56 * 2 = 112, so every scratch row is 112 long and luma leaves the last 8 alone.
  for (const JpegPlane& plane : layout.planes)
    fullWidth = std::max(fullWidth, plane.PaddedWidth() * plane.horizontalRatio);
  const std::size_t scratchRow = static_cast<std::size_t>(fullWidth);
  scratch.resize(static_cast<std::size_t>(components * groupRows) * scratchRow);
  const auto full = [&](int c, int row) {
    return scratch.data() + static_cast<std::size_t>(c * groupRows + row) * scratchRow;
  };
  const int groups = (rowCount + groupRows - 1) / groupRows;
  const int paddedRows = (rowCount + layout.mcuRows - 1) / layout.mcuRows * layout.mcuRows;
  for (int g = 0; g < groups; ++g) {
    // The image's last row repeated to a whole group, then each row's last pixel to the width.
    for (int row = 0; row < groupRows; ++row) {
      // With 5 rows in groups of two, the third group would want rows 4 and 5; the index is held
      // at 4, so the last row is averaged with itself.
      const std::uint8_t* pixel =
          pixels + static_cast<std::size_t>(std::min(g * groupRows + row, rowCount - 1)) * stride;
      if (layout.colorSpace == JpegColorSpace::Grey) {
        std::memcpy(full(0, row), pixel, static_cast<std::size_t>(width));
      } else if (layout.colorSpace == JpegColorSpace::Rgb) {
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < 3; ++c) full(c, row)[x] = pixel[3 * x + c];
      } else {
        RgbToYcc(pixel, width, full(0, row), full(1, row), full(2, row));
      }
      for (int c = 0; c < components; ++c) {
        std::uint8_t* samples = full(c, row);
        // Has to come before the reduction below, which reads past `width` up to whole blocks and
        // would otherwise pick up samples left from earlier use of the scratch.
        std::memset(samples + width, samples[width - 1], static_cast<std::size_t>(fullWidth - width));
      }
    }
    for (int c = 0; c < components; ++c) {
      const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
      // In a group of two rows, a plane at full height produces two rows and a halved one produces
      // one, so `g * outRows + o` runs on without gaps for both.
      const int outRows = groupRows / plane.verticalRatio;
      const int padded = plane.PaddedWidth();
      for (int o = 0; o < outRows; ++o) {
        std::uint8_t* __restrict target =
            planes[c] + static_cast<std::size_t>(g * outRows + o) * static_cast<std::size_t>(padded);
        const std::uint8_t* __restrict top = full(c, o * plane.verticalRatio);
        if (plane.horizontalRatio == 1) {
          std::memcpy(target, top, static_cast<std::size_t>(padded));
        } else if (plane.verticalRatio == 1) {
          // Rounding alternates between down and up from column to column.
          for (int x = 0; x < padded; ++x)
            target[x] = static_cast<std::uint8_t>((top[2 * x] + top[2 * x + 1] + (x & 1)) >> 1);
        } else {
          // The bias goes 1, 2, 1, 2 across the columns, so halves do not all round the same way:
          // four samples adding up to 42 give 10 in an even column and 11 in an odd one.
          const std::uint8_t* __restrict bottom = full(c, o * 2 + 1);
          for (int x = 0; x < padded; ++x)
            target[x] = static_cast<std::uint8_t>(
                (top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1] + 1 + (x & 1)) >> 2);
        }
      }
    }
  }
  // The last plane row repeated to whole MCU rows.
  for (int c = 0; c < components; ++c) {
    const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
    const std::size_t padded = static_cast<std::size_t>(plane.PaddedWidth());
    // For 5 image rows at 2x2 there are 3 groups, so chroma has 3 rows written out of 8 wanted,
    // and rows 3 to 7 become copies of row 2. Luma goes from 6 rows to 16.
    const int written = groups * groupRows / plane.verticalRatio;
    const int wanted = paddedRows / plane.verticalRatio;
    for (int row = written; row < wanted; ++row)
      std::memcpy(planes[c] + static_cast<std::size_t>(row) * padded,
                  planes[c] + static_cast<std::size_t>(written - 1) * padded, padded);
  }
}

using ConvertPlanesFunction = void (*)(const JpegPlaneLayout&, const JpegPlaneBand&, int, int, std::uint8_t*,
                                       std::size_t);
using ConvertPixelsFunction = void (*)(const JpegPlaneLayout&, const std::uint8_t*, std::size_t, int,
                                       std::uint8_t* const*, std::vector<std::uint8_t>&);

void ConvertPlanesPortable(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow, int rowCount,
                           std::uint8_t* out, std::size_t stride) {
  ConvertPlanes(layout, band, bandRow, rowCount, out, stride);
}
void ConvertPixelsPortable(const JpegPlaneLayout& layout, const std::uint8_t* pixels, std::size_t stride, int rowCount,
                           std::uint8_t* const* planes, std::vector<std::uint8_t>& scratch) {
  ConvertPixels(layout, pixels, stride, rowCount, planes, scratch);
}
#if defined(__x86_64__)
// Only the instruction set differs from the portable wrapper. The arithmetic is all integer, so
// both give the same bytes. It may be called only where the processor has AVX2.
[[gnu::target("avx2")]] void ConvertPlanesAvx2(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow,
                                               int rowCount, std::uint8_t* out, std::size_t stride) {
  ConvertPlanes(layout, band, bandRow, rowCount, out, stride);
}
[[gnu::target("avx2")]] void ConvertPixelsAvx2(const JpegPlaneLayout& layout, const std::uint8_t* pixels,
                                               std::size_t stride, int rowCount, std::uint8_t* const* planes,
                                               std::vector<std::uint8_t>& scratch) {
  ConvertPixels(layout, pixels, stride, rowCount, planes, scratch);
}
#endif

}  // namespace

void PlanesToPixels(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow, int rowCount,
                    std::uint8_t* out, std::size_t stride) {
#if defined(__x86_64__)
  // Chosen at the first call and kept; the language makes this initialisation run once even when
  // several threads arrive together.
  static const ConvertPlanesFunction convert = HasAvx2() ? ConvertPlanesAvx2 : ConvertPlanesPortable;
#else
  const ConvertPlanesFunction convert = ConvertPlanesPortable;
#endif
  convert(layout, band, bandRow, rowCount, out, stride);
}

void PixelsToPlanes(const JpegPlaneLayout& layout, const std::uint8_t* pixels, std::size_t stride, int rowCount,
                    std::uint8_t* const* planes, std::vector<std::uint8_t>& scratch) {
#if defined(__x86_64__)
  // Chosen separately from the decoder's function, by the same test, also at its first call.
  static const ConvertPixelsFunction convert = HasAvx2() ? ConvertPixelsAvx2 : ConvertPixelsPortable;
#else
  const ConvertPixelsFunction convert = ConvertPixelsPortable;
#endif
  convert(layout, pixels, stride, rowCount, planes, scratch);
}

}  // namespace imaging
