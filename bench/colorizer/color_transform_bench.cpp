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

#include "colorizer/color_transform.h"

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
