// The colour conversions the JPEG pipeline's workers make around the recolouring, on one
// 16-row band of a 4000-pixel-wide image: planes to R, G, B (upsampling and YCbCr to RGB) and
// back (RGB to YCbCr, downsampling, padding), for each sampling the pipeline meets.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "imaging/jpeg_planes.h"

namespace {

// Sixteen rows are one row of 4:2:0 coding units (two luma blocks high) and two rows of the other
// samplings, so a band ends on a block boundary in every plane.
constexpr int kWidth = 4000, kBand = 16;

// 1: 4:4:4, 2: 4:2:2, 3: 4:2:0.
imaging::JpegPlaneLayout LayoutFor(int sampling) {
  // The factors are luma's, with chroma fixed at 1 x 1: sampling 2 gives 2 x 1, halving chroma's
  // width, and 3 gives 2 x 2, halving its height too.
  const int h = sampling == 1 ? 1 : 2, v = sampling == 3 ? 2 : 1;
  return *imaging::PlaneLayoutOf(kWidth, 3000, imaging::JpegColorSpace::YCbCr, {{h, v}, {1, 1}, {1, 1}});
}

// Every call starts from the same seed, so planes of equal size, such as the two chroma planes,
// hold identical bytes.
std::vector<std::uint8_t> Noise(std::size_t size) {
  std::mt19937 random(5);
  std::vector<std::uint8_t> bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

const char* NameOf(int sampling) { return sampling == 1 ? "4:4:4" : sampling == 2 ? "4:2:2" : "4:2:0"; }

void SetPixels(benchmark::State& state, int sampling) {
  state.SetLabel(NameOf(sampling));
  // One iteration converts 4000 x 16 pixels, 0.064 megapixels.
  state.counters["MP/s"] =
      benchmark::Counter(kWidth * kBand / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// A band in the image's middle, its planes' rows with one row either side for context.
void BM_PlanesToPixels(benchmark::State& state) {
  const int sampling = static_cast<int>(state.range(0));
  const imaging::JpegPlaneLayout layout = LayoutFor(sampling);
  std::vector<std::vector<std::uint8_t>> samples;
  std::vector<std::vector<const std::uint8_t*>> rows;
  imaging::JpegPlaneBand band;
  for (std::size_t c = 0; c < layout.planes.size(); ++c) {
    const imaging::JpegPlane& plane = layout.planes[c];
    // A plane at half height has 8 rows for the 16 pixel rows. Its buffer then holds 10: row 0 is
    // the context above, 1 to 8 the band, 9 the context below.
    const int planeRows = kBand / plane.verticalRatio;
    samples.push_back(Noise(static_cast<std::size_t>(plane.PaddedWidth() * (planeRows + 2))));
    rows.emplace_back();
    for (int r = 0; r < planeRows + 2; ++r) rows.back().push_back(samples.back().data() + r * plane.PaddedWidth());
    band.above[c] = rows.back()[0];
    // Points into the inner vector's own storage, which stays put when `rows` grows and moves its
    // elements. The inner vector must be complete before this, as a later push_back could
    // reallocate it.
    band.rows[c] = rows.back().data() + 1;
    band.below[c] = rows.back()[static_cast<std::size_t>(planeRows + 1)];
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * 3 * kBand);
  for (auto _ : state) {
    imaging::PlanesToPixels(layout, band, 160, kBand, pixels.data(), kWidth * 3);
    benchmark::DoNotOptimize(pixels.data());
  }
  SetPixels(state, sampling);
}
BENCHMARK(BM_PlanesToPixels)->Arg(1)->Arg(2)->Arg(3);

void BM_PixelsToPlanes(benchmark::State& state) {
  const int sampling = static_cast<int>(state.range(0));
  const imaging::JpegPlaneLayout layout = LayoutFor(sampling);
  const std::vector<std::uint8_t> pixels = Noise(static_cast<std::size_t>(kWidth) * 3 * kBand);
  std::vector<std::vector<std::uint8_t>> planes;
  std::vector<std::uint8_t*> starts;
  for (const imaging::JpegPlane& plane : layout.planes) {
    // Output planes have no context rows, just the band's own at the padded width, since the
    // conversion also fills the padding.
    planes.emplace_back(static_cast<std::size_t>(plane.PaddedWidth() * kBand / plane.verticalRatio));
    starts.push_back(planes.back().data());
  }
  // Kept outside the loop so that its storage can be reused from one iteration to the next.
  std::vector<std::uint8_t> scratch;
  for (auto _ : state) {
    imaging::PixelsToPlanes(layout, pixels.data(), kWidth * 3, kBand, starts.data(), scratch);
    benchmark::DoNotOptimize(starts.data());
  }
  SetPixels(state, sampling);
}
BENCHMARK(BM_PixelsToPlanes)->Arg(1)->Arg(2)->Arg(3);

}  // namespace

BENCHMARK_MAIN();
