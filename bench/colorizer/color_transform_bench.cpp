// The recolour loop on one band of a JPEG as the pipeline hands it over: 16 rows of 4000
// interleaved RGB pixels of photo-like colours (smooth gradients and waves with some noise),
// at the settings the speed goal is measured with. Each iteration recolours a fresh copy, since
// the loop works in place; the copy is timed apart so that it can be subtracted.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "colorizer/color_loops.h"
#include "colorizer/color_transform.h"
#include "imaging/cpu_features.h"

namespace {

constexpr int kWidth = 4000, kRows = 16;

std::vector<std::uint8_t> PhotoBand() {
  std::mt19937 random(5);
  std::vector<std::uint8_t> band(std::size_t{kWidth} * kRows * 3);
  std::uint8_t* p = band.data();
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kWidth; ++x, p += 3) {
      const double wave = 40.0 * std::sin(x / 150.0) * std::cos((x + 7 * y) / 410.0);
      const int noise = static_cast<int>(random() % 9) - 4;
      const auto sample = [&](double v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v) + noise, 0, 255));
      };
      p[0] = sample(32 + x * 192.0 / kWidth + wave);
      p[1] = sample(80 + 112.0 * std::sin(x / 900.0) - wave / 2);
      p[2] = sample(160 - x * 64.0 / kWidth + wave / 3 + y);
    }
  return band;
}

void SetPixelRate(benchmark::State& state) {
  state.counters["MP/s"] = benchmark::Counter(kWidth * kRows / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RecolourBand(benchmark::State& state) {
  const std::vector<std::uint8_t> source = PhotoBand();
  std::vector<std::uint8_t> band(source.size());
  const colorizer::ColorTransform transform({-30.0, 1.2, 0.9});
  for (auto _ : state) {
    std::memcpy(band.data(), source.data(), source.size());
    transform.Apply(band, 3);
    benchmark::DoNotOptimize(band.data());
  }
  SetPixelRate(state);
}
BENCHMARK(BM_RecolourBand);

// Each set of loops alone (Apply runs the best the processor has).
void BM_RecolourBandWith(benchmark::State& state, const colorizer::detail::ColorLoops& loops, bool runs) {
  if (!runs) return state.SkipWithError("not on this processor");
  const std::vector<std::uint8_t> source = PhotoBand();
  std::vector<std::uint8_t> band(source.size());
  const colorizer::detail::Kernel k{colorizer::detail::HueShift(-30.0), 1.2f, 0.9f, 255.0f};
  for (auto _ : state) {
    std::memcpy(band.data(), source.data(), source.size());
    loops.rgb(k, band.data(), band.size() / 3);
    benchmark::DoNotOptimize(band.data());
  }
  SetPixelRate(state);
}
BENCHMARK_CAPTURE(BM_RecolourBandWith, portable, colorizer::detail::kPortableLoops, true);
#if defined(__x86_64__)
BENCHMARK_CAPTURE(BM_RecolourBandWith, avx2, colorizer::detail::kAvx2Loops, imaging::HasAvx2());
BENCHMARK_CAPTURE(BM_RecolourBandWith, avx512, colorizer::detail::kAvx512Loops, imaging::HasAvx512());
#endif

void BM_CopyBandAlone(benchmark::State& state) {
  const std::vector<std::uint8_t> source = PhotoBand();
  std::vector<std::uint8_t> band(source.size());
  for (auto _ : state) {
    std::memcpy(band.data(), source.data(), source.size());
    benchmark::DoNotOptimize(band.data());
  }
  SetPixelRate(state);
}
BENCHMARK(BM_CopyBandAlone);

}  // namespace

BENCHMARK_MAIN();
