// The codecs on photo-sized inputs made here: the GIF walk against a plain copy of the same
// bytes (its cost must follow the file's size), and JPEG decode and encode, whose sum is
// the floor that a recolouring of a JPEG cannot beat.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "image_fixtures.h"
#include "imaging/gif_walker.h"
#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"
#include "imaging/picture.h"

namespace {

using image_fixtures::Bytes;

// The fixed seed gives the walk and the copy benchmark the same bytes for the same size. Random
// indices hold no repeats for the GIF's LZW coding to shorten, so the file grows with width times
// height.
Bytes NoisyGif(int width, int height) {
  std::mt19937 random(7);
  Bytes indices(static_cast<std::size_t>(width) * height);
  // Each draw is cut to its low byte, 0 to 255, so it stays within the 256-entry palette. Index 0
  // is the transparent one, so about one pixel in 256 is see-through.
  for (std::uint8_t& i : indices) i = static_cast<std::uint8_t>(random());
  return image_fixtures::MakeGif({.width = width,
                                  .height = height,
                                  .globalEntries = 256,
                                  .frames = {image_fixtures::GifFrameSpec{
                                      .width = width, .height = height, .transparentIndex = 0, .indices = indices}}});
}

// A photo-like 4000 x 3000 JPEG: smooth gradients with some noise, 4:2:0, quality 92.
const Bytes& PhotoJpeg() {
  // Built on the first call and kept, so the decode and encode benchmarks share one image. Both
  // ask for it before their timed loops, which keeps its making out of the figures.
  static const Bytes jpeg = [] {
    constexpr int kWidth = 4000, kHeight = 3000;
    std::mt19937 random(11);
    Bytes pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint8_t* p = pixels.data();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x, p += 3) {
        // The remainder is 0 to 23, so the noise runs from -12 to 11.
        const int noise = static_cast<int>(random() % 24) - 12;
        // Each gradient ends at 249 (3999 / 16, 2999 / 12, 6998 / 28). With noise the sum can
        // reach 260 or fall to -12, and without the clamp the cast to a byte would wrap, turning a
        // bright pixel dark.
        p[0] = static_cast<std::uint8_t>(std::clamp(x / 16 + noise, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(y / 12 + noise, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp((x + y) / 28 + noise, 0, 255));
      }
    imaging::JpegWriter writer({.width = kWidth, .height = kHeight, .quality = 92});
    writer.WriteRows(pixels, kWidth * 3, kHeight);
    return writer.Finish();
  }();
  return jpeg;
}

// The counter takes the megapixels of one iteration; the library multiplies by the iterations and
// divides by the time. At 12 megapixels and 60 ms an iteration it shows 200 MP/s.
void SetMegapixels(benchmark::State& state, double megapixels) {
  state.counters["MP/s"] = benchmark::Counter(megapixels, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_GifWalk(benchmark::State& state) {
  const Bytes gif = NoisyGif(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(imaging::WalkGif(gif));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gif.size()));
}
// 4000 x 3000 has about 39 times the pixels of 640 x 480. A cost that follows the file's size
// shows as a similar bytes-per-second figure on both; BM_GifCopy takes the same sizes so that the
// rows pair up.
BENCHMARK(BM_GifWalk)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

// What the walk is measured against: copying the same file once.
void BM_GifCopy(benchmark::State& state) {
  const Bytes gif = NoisyGif(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // A new buffer per iteration, so its allocation counts in the copy's time.
    Bytes copy(gif.size());
    std::memcpy(copy.data(), gif.data(), gif.size());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gif.size()));
}
BENCHMARK(BM_GifCopy)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

void BM_GifPicture(benchmark::State& state) {
  const Bytes gif = NoisyGif(640, 480);
  for (auto _ : state) benchmark::DoNotOptimize(imaging::LoadPicture(gif));
}
BENCHMARK(BM_GifPicture)->Unit(benchmark::kMillisecond);

// Decodes the whole image into tightly packed rows and hands the header's facts back through
// `info`, which the encode benchmark needs to write the same size and sampling.
Bytes DecodeAll(const Bytes& jpeg, imaging::JpegInfo& info) {
  imaging::JpegReader reader(jpeg);
  info = reader.Info();
  const std::size_t stride = static_cast<std::size_t>(info.width) * reader.OutputComponents();
  Bytes pixels(stride * info.height);
  // Rows are asked for 16 at a time, but `row` moves by the number delivered, so a short last
  // batch is fine: 3000 rows leave 8 after 187 full batches. Once all rows are in, the subspan is
  // empty and a return of 0 ends the loop.
  int row = 0;
  while (int got = reader.ReadRows(std::span(pixels).subspan(row * stride), stride, 16)) row += got;
  return pixels;
}

void BM_JpegDecode(benchmark::State& state) {
  const Bytes& jpeg = PhotoJpeg();
  imaging::JpegInfo info;
  for (auto _ : state) benchmark::DoNotOptimize(DecodeAll(jpeg, info));
  SetMegapixels(state, 12);
}
BENCHMARK(BM_JpegDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegEncode(benchmark::State& state) {
  imaging::JpegInfo info;
  // Decoded once outside the loop, so that only encoding is timed.
  const Bytes pixels = DecodeAll(PhotoJpeg(), info);
  for (auto _ : state) {
    // A writer serves one image, hence a new one per iteration. Quality is not passed on, so the
    // settings' default applies, not the 92 of the source.
    imaging::JpegWriter writer({.width = info.width, .height = info.height, .sampling = info.sampling});
    writer.WriteRows(pixels, static_cast<std::size_t>(info.width) * 3, info.height);
    benchmark::DoNotOptimize(writer.Finish());
  }
  SetMegapixels(state, 12);
}
BENCHMARK(BM_JpegEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The forward DCT and quantisation of one block row of a 4000-sample-wide plane (500 blocks),
// smooth samples with some noise, quality 75's luminance table; by each implementation the
// processor runs, the one in use first.
void BM_ForwardDctRow(benchmark::State& state) {
  constexpr int kBlocks = 500, kWidth = kBlocks * 8;
  // The benchmark's argument is an index into the list of implementations; `at` throws if it is
  // out of range.
  const imaging::ForwardDctRowFunction transform =
      imaging::ForwardDctRowImplementations().at(static_cast<std::size_t>(state.range(0)));
  std::mt19937 random(5);
  Bytes samples(static_cast<std::size_t>(kWidth) * 8);
  // The column within the row, divided by 20, gives 0 to 199, and the noise adds 0 to 15, so
  // samples lie between 0 and 214.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(i % kWidth / 20 + random() % 16), 0, 255));
  // Made just for its quantisation table; no rows or coefficients are written to it.
  imaging::JpegWriter writer({.width = kWidth, .height = 8, .quality = 75}, {}, imaging::JpegWriterInput::Coefficients);
  const imaging::JpegDivisors divisors = imaging::DivisorsFor(writer.QuantTable(0));
  std::vector<std::int16_t> coefficients(static_cast<std::size_t>(kBlocks) * imaging::kJpegBlockValues);
  for (auto _ : state) {
    transform(samples.data(), kWidth, kBlocks, divisors, coefficients.data());
    benchmark::DoNotOptimize(coefficients.data());
    // Makes the compiler treat the coefficients as read, so the stores of each pass cannot be
    // dropped.
    benchmark::ClobberMemory();
  }
  state.counters["blocks/s"] = benchmark::Counter(kBlocks, benchmark::Counter::kIsIterationInvariantRate);
}
// DenseRange includes both ends, hence the minus one. The list is asked for during static
// initialisation, before main runs.
BENCHMARK(BM_ForwardDctRow)->DenseRange(0, static_cast<int>(imaging::ForwardDctRowImplementations().size()) - 1);

}  // namespace

BENCHMARK_MAIN();
