/*
 * Turns JPEG component planes into interleaved pixel rows and back, one band of image rows at a
 * time. PlaneLayoutOf comes first: it fixes the ratios and padded sizes, and both conversions
 * index by them unchecked. On the way out, each image row collects one sample row per component,
 * upsampled where the plane is half width, and then merges them. On the way in, rows are split
 * into full-width component rows, padded, and downsampled or copied into the caller's planes. The
 * per-row arithmetic goes through a kernel table chosen by processor.
 */
#include "imaging/jpeg_planes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/cpu_features.h"
#include "imaging/jpeg_plane_rows.h"

namespace imaging {
namespace {

using detail::PlaneRowKernels;

// The local static is initialised once, on the first call and safely across threads, so the
// processor check is not repeated for each band.
const PlaneRowKernels& Rows() {
#if defined(__x86_64__)
  static const PlaneRowKernels& rows = HasAvx2() ? detail::kAvx2Rows : detail::kPortableRows;
  return rows;
#else
  return detail::kPortableRows;
#endif
}

int Components(const JpegPlaneLayout& layout) { return static_cast<int>(layout.planes.size()); }

// The fancy upsampling of one plane row, across or (with `far`, the plane row beyond) across
// and down: the kernels fill the columns between the first and the last input column, which
// lack a neighbour and are filtered here.
void Upsample(const PlaneRowKernels& rows, const std::uint8_t* near, const std::uint8_t* far, int inWidth,
              std::uint8_t* out) {
  // Writes 2 * inWidth bytes and reads near[1] and near[last - 1], so inWidth must be at least 2.
  // PlaneLayoutOf guarantees that by refusing half-width planes of 2 columns or fewer.
  const int last = inWidth - 1;
  if (!far) {
    out[0] = near[0];
    // The nearer sample weighs 3 and the farther 1. The rounding term is 2 for right-hand outputs
    // and 1 for left-hand ones: samples 10 and 20 give (30 + 20 + 2) >> 2 = 13 here, where a term
    // of 1 would give 12.
    out[1] = static_cast<std::uint8_t>((near[0] * 3 + near[1] + 2) >> 2);
    out[2 * last] = static_cast<std::uint8_t>((near[last] * 3 + near[last - 1] + 1) >> 2);
    out[2 * last + 1] = near[last];
  } else {
    // The vertical 3:1 blend stays unrounded in an int, up to 1020. Rounding happens once, after
    // the horizontal blend has brought the weights to 16, hence the shift by 4.
    const auto sum = [&](int x) { return near[x] * 3 + far[x]; };
    out[0] = static_cast<std::uint8_t>((sum(0) * 4 + 8) >> 4);
    out[1] = static_cast<std::uint8_t>((sum(0) * 3 + sum(1) + 7) >> 4);
    out[2 * last] = static_cast<std::uint8_t>((sum(last) * 3 + sum(last - 1) + 8) >> 4);
    out[2 * last + 1] = static_cast<std::uint8_t>((sum(last) * 4 + 7) >> 4);
  }
  rows.upsampleInterior(near, far, inWidth, out);
}

// Plane row `index` of the band (which may lie just outside it) for component c.
const std::uint8_t* BandRow(const JpegPlaneBand& band, int c, int index,
                                                          int bandPlaneRows) {
  if (index < 0) return band.above[c];
  if (index >= bandPlaneRows) return band.below[c];
  return band.rows[c][index];
}

}  // namespace

std::optional<JpegPlaneLayout> PlaneLayoutOf(int width, int height, JpegColorSpace colorSpace,
                                             const std::vector<JpegSampling>& sampling) {
  const int components = colorSpace == JpegColorSpace::Grey ? 1 : 3;
  std::vector<JpegSampling> factors = sampling;
  if (factors.empty()) {
    factors.assign(static_cast<std::size_t>(components), JpegSampling{});
    // Only the first component gets 2x2, which leaves the other two at half size both ways.
    if (colorSpace == JpegColorSpace::YCbCr) factors[0] = {2, 2};
  }
  if (static_cast<int>(factors.size()) != components || width <= 0 || height <= 0) return std::nullopt;
  int maxH = 1, maxV = 1;
  for (const JpegSampling& f : factors) {
    if (f.horizontal < 1 || f.vertical < 1) return std::nullopt;
    maxH = std::max(maxH, f.horizontal);
    maxV = std::max(maxV, f.vertical);
  }
  // With the maximum held to 2, each division below is exact and gives a ratio of 1 or 2.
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
    // Full width with half height is the one combination left out. PlanesToPixels relies on this:
    // it takes a full-width plane's rows as they are, without looking at a vertical ratio.
    const bool supported = (plane.horizontalRatio == 1 && plane.verticalRatio == 1) ||
                           (plane.horizontalRatio == 2 && plane.verticalRatio <= 2);
    if (!supported) return std::nullopt;
    // Both sizes round up from the image size. A width of 35 at half resolution gives 18 content
    // columns and ceil(35 / 16) = 3 blocks, so 24 padded columns. The products are taken in long
    // long because doubling a large width could overflow an int.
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

void PlanesToPixels(const JpegPlaneLayout& layout, const JpegPlaneBand& band, int bandRow, int rowCount,
                    std::uint8_t* out, std::size_t stride) {
  const PlaneRowKernels& kernels = Rows();
  const int components = Components(layout);
  const int width = layout.width;
  std::vector<std::uint8_t> upsampled;
  std::array<const std::uint8_t*, 3> samples{};
  // One slice per component, since all of a row's upsampled samples must exist together when they
  // are merged. An odd width yields width + 1 samples, which the 2 spare bytes cover.
  for (int c = 0; c < components; ++c)
    if (layout.planes[static_cast<std::size_t>(c)].horizontalRatio == 2)
      upsampled.resize(static_cast<std::size_t>(components) * static_cast<std::size_t>(width + 2));
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < components; ++c) {
      const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
      const int vr = plane.verticalRatio;
      const int index = r / vr;
      const std::uint8_t* row = band.rows[c][index];
      if (plane.horizontalRatio == 1) {
        samples[static_cast<std::size_t>(c)] = row;
        continue;
      }
      std::uint8_t* target = upsampled.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(width + 2);
      if (vr == 1) {
        Upsample(kernels, row, nullptr, plane.width, target);
      } else {
        // The row beyond: above for the upper image row of a pair, below for the lower; the
        // plane's own first or last row at its edges, as the decoder repeats them.
        const int bandPlaneRows = (rowCount + 1) / 2;
        // Position in the whole plane, not in the band; halving is exact because bandRow is a
        // multiple of mcuRows, here 16.
        const int global = bandRow / 2 + index;
        const int step = r % 2 == 0 ? -1 : 1;
        // Tested before BandRow so that a null above or below is not used at the image's edges. In
        // the band at row 16, r = 0 has plane row 8 and takes row 7 from above; in the band at row
        // 0 the same step gives -1, so the row is blended with itself.
        const bool edge = global + step < 0 || global + step >= plane.height;
        const std::uint8_t* far = edge ? row : BandRow(band, c, index + step, bandPlaneRows);
        Upsample(kernels, row, far, plane.width, target);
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
      kernels.yccToRgb(samples[0], samples[1], samples[2], width, pixel);
    }
  }
}

void PixelsToPlanes(const JpegPlaneLayout& layout, const std::uint8_t* pixels, std::size_t stride, int rowCount,
                    std::uint8_t* const* planes, std::vector<std::uint8_t>& scratch) {
  const PlaneRowKernels& kernels = Rows();
  const int components = Components(layout);
  const int width = layout.width;
  const int groupRows = layout.mcuRows / kJpegBlockSize;  // image rows a downsampled row stands for
  int fullWidth = 0;  // each plane reads its image rows out to whole blocks of its own
  // The widest need wins. For width 35 with 2x2 sampling, the first plane pads to 40 but the
  // others need 24 * 2 = 48, so every scratch row is 48 wide.
  for (const JpegPlane& plane : layout.planes)
    fullWidth = std::max(fullWidth, plane.PaddedWidth() * plane.horizontalRatio);
  const std::size_t scratchRow = static_cast<std::size_t>(fullWidth);
  scratch.resize(static_cast<std::size_t>(components * groupRows) * scratchRow);
  // A plane at full size whose rows are as wide as the padded image rows takes them as they
  // are converted; the others from the scratch rows, downsampled.
  std::array<bool, 4> direct{};
  for (int c = 0; c < components; ++c) {
    const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
    direct[static_cast<std::size_t>(c)] =
        groupRows == 1 && plane.horizontalRatio == 1 && plane.PaddedWidth() == fullWidth;
  }
  // Declared outside the loop because `full` captures it by reference: a direct plane's address
  // moves on with each group, while scratch rows are reused.
  int g = 0;
  const auto full = [&](int c, int row) {
    if (direct[static_cast<std::size_t>(c)]) return planes[c] + static_cast<std::size_t>(g) * scratchRow;
    return scratch.data() + static_cast<std::size_t>(c * groupRows + row) * scratchRow;
  };
  const int groups = (rowCount + groupRows - 1) / groupRows;
  const int paddedRows = (rowCount + layout.mcuRows - 1) / layout.mcuRows * layout.mcuRows;
  for (; g < groups; ++g) {
    // The image's last row repeated to a whole group, then each row's last pixel to the width.
    for (int row = 0; row < groupRows; ++row) {
      // Clamping to the last image row fills an incomplete group, as when an odd row count meets
      // groups of two.
      const std::uint8_t* pixel =
          pixels + static_cast<std::size_t>(std::min(g * groupRows + row, rowCount - 1)) * stride;
      if (layout.colorSpace == JpegColorSpace::Grey) {
        std::memcpy(full(0, row), pixel, static_cast<std::size_t>(width));
      } else if (layout.colorSpace == JpegColorSpace::Rgb) {
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < 3; ++c) full(c, row)[x] = pixel[3 * x + c];
      } else {
        kernels.rgbToYcc(pixel, width, full(0, row), full(1, row), full(2, row));
      }
      for (int c = 0; c < components; ++c) {
        std::uint8_t* samples = full(c, row);
        // fullWidth is never below width, as each plane's padded columns cover the image, so the
        // count cannot go negative.
        std::memset(samples + width, samples[width - 1], static_cast<std::size_t>(fullWidth - width));
      }
    }
    for (int c = 0; c < components; ++c) {
      if (direct[static_cast<std::size_t>(c)]) continue;
      const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
      const int outRows = groupRows / plane.verticalRatio;
      const int padded = plane.PaddedWidth();
      for (int o = 0; o < outRows; ++o) {
        // Direct planes were skipped above, so the source is always scratch and the target the
        // caller's plane, which is what __restrict needs.
        std::uint8_t* __restrict target =
            planes[c] + static_cast<std::size_t>(g * outRows + o) * static_cast<std::size_t>(padded);
        const std::uint8_t* __restrict top = full(c, o * plane.verticalRatio);
        if (plane.horizontalRatio == 1) {
          // Copies only this plane's padded width, which may be less than the scratch row's.
          std::memcpy(target, top, static_cast<std::size_t>(padded));
        } else {
          // With a vertical ratio of 2, outRows is 1, so o is 0 and the pair is rows 0 and 1 of
          // the group. A null second row means averaging across only.
          kernels.downsample(top, plane.verticalRatio == 1 ? nullptr : full(c, o * 2 + 1), padded, target);
        }
      }
    }
  }
  // The last plane row repeated to whole MCU rows.
  for (int c = 0; c < components; ++c) {
    const JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
    const std::size_t padded = static_cast<std::size_t>(plane.PaddedWidth());
    // For 5 image rows with 2x2 sampling there are 3 groups: a half-height plane has 3 rows
    // written and 8 wanted, so row 2 is copied into rows 3 to 7. With no image rows both counts
    // are 0 and nothing is copied.
    const int written = groups * groupRows / plane.verticalRatio;
    const int wanted = paddedRows / plane.verticalRatio;
    for (int row = written; row < wanted; ++row)
      std::memcpy(planes[c] + static_cast<std::size_t>(row) * padded,
                  planes[c] + static_cast<std::size_t>(written - 1) * padded, padded);
  }
}

}  // namespace imaging
