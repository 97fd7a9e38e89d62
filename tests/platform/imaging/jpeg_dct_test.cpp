#include "imaging/jpeg_dct.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "imaging/jpeg_writer.h"

namespace {

using image_fixtures::Bytes;
using imaging::ForwardDctRowFunction;
using imaging::kJpegBlockValues;

// 7 blocks wide: every vector width leaves a last, partial group.
constexpr int kWidth = 56, kHeight = 24;

struct Pattern {
  std::string name;
  std::function<int(int x, int y)> sample;
};

// The samples that drive the DCT's sums to their ends: alternating extremes at every
// frequency, whole blocks at 0 and 255, and full-range noise.
const std::vector<Pattern>& Patterns() {
  static const std::vector<Pattern> patterns = {
      {"checkerboard", [](int x, int y) { return (x + y) % 2 * 255; }},
      {"columns", [](int x, int) { return x % 2 * 255; }},
      {"lines", [](int, int y) { return y % 2 * 255; }},
      {"wide checkerboard", [](int x, int y) { return (x / 2 + y / 2) % 2 * 255; }},
      {"half blocks", [](int x, int y) { return (x % 8 < 4) == (y % 8 < 4) ? 255 : 0; }},
      {"black and white blocks", [](int x, int y) { return (x / 8 + y / 8) % 2 * 255; }},
      {"noise",
       [](int x, int y) {
         return static_cast<int>((static_cast<unsigned>(x * 7919 + y * 104729) * 2654435761u) >> 24);
       }},
  };
  return patterns;
}

std::string NameOf(std::size_t implementation) { return "implementation " + std::to_string(implementation); }

// Our coefficients of a grey image, whose plane is its pixels, coded by the library.
Bytes CodeCoefficients(const imaging::JpegWriteSettings& settings, const Bytes& pixels,
                       ForwardDctRowFunction transform) {
  imaging::JpegWriter writer(settings, {}, imaging::JpegWriterInput::Coefficients);
  const int blocksWide = settings.width / 8;
  const std::size_t rowValues = static_cast<std::size_t>(blocksWide) * kJpegBlockValues;
  std::vector<std::int16_t> coefficients(rowValues * static_cast<std::size_t>(settings.height / 8));
  const imaging::JpegDivisors divisors = imaging::DivisorsFor(writer.QuantTable(0));
  for (int row = 0; row < settings.height / 8; ++row)
    transform(pixels.data() + static_cast<std::size_t>(row) * 8 * settings.width, settings.width, blocksWide, divisors,
              coefficients.data() + row * rowValues);
  return writer.FinishFrom([&](int, int row) { return coefficients.data() + row * rowValues; });
}

TEST(ForwardDctRow, ExtremeSamplesCodeToTheEncodersFile) {
  const std::vector<ForwardDctRowFunction> implementations = imaging::ForwardDctRowImplementations();
  for (const Pattern& pattern : Patterns()) {
    SCOPED_TRACE(pattern.name);
    Bytes pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(static_cast<std::uint8_t>(pattern.sample(x, y)));
    // 100 divides everything by 8, 1 by the largest divisors.
    for (int quality : {100, 50, 1}) {
      SCOPED_TRACE(quality);
      const imaging::JpegWriteSettings settings{.width = kWidth,
                                                .height = kHeight,
                                                .colorSpace = imaging::JpegColorSpace::Grey,
                                                .sampling = {{1, 1}},
                                                .quality = quality};
      imaging::JpegWriter library(settings);
      library.WriteRows(pixels, kWidth, kHeight);
      const Bytes expected = library.Finish();
      for (std::size_t i = 0; i < implementations.size(); ++i)
        EXPECT_EQ(CodeCoefficients(settings, pixels, implementations[i]), expected) << NameOf(i);
    }
  }
}

// A block's DC term is the sum of its samples less 64 * 128, so blocks of every sum give every
// value the term can take; quantised, it is rounded to nearest, halves away from zero, as the
// library's reciprocals do for every divisor an 8-bit table makes.
TEST(ForwardDctRow, RoundsEveryDcTermByEveryDivisor) {
  constexpr int kBlocks = 64 * 255 + 1;
  constexpr std::size_t kStride = 8 * kBlocks;
  Bytes samples(8 * kStride);
  for (int b = 0; b < kBlocks; ++b)
    for (int i = 0; i < kJpegBlockValues; ++i)
      samples[static_cast<std::size_t>(i / 8) * kStride + static_cast<std::size_t>(8 * b + i % 8)] =
          static_cast<std::uint8_t>(b / 64 + (i < b % 64 ? 1 : 0));
  std::vector<std::int16_t> coefficients(static_cast<std::size_t>(kBlocks) * kJpegBlockValues);
  const std::vector<ForwardDctRowFunction> implementations = imaging::ForwardDctRowImplementations();
  for (int q = 1; q <= 255; ++q) {
    std::array<std::uint16_t, kJpegBlockValues> table;
    table.fill(static_cast<std::uint16_t>(q));
    const imaging::JpegDivisors divisors = imaging::DivisorsFor(table);
    const int divisor = 8 * q;
    for (std::size_t i = 0; i < implementations.size(); ++i) {
      implementations[i](samples.data(), kStride, kBlocks, divisors, coefficients.data());
      int wrong = 0;
      for (int b = 0; b < kBlocks && wrong < 3; ++b) {
        const int dc = b - 64 * 128;
        const int expected = (std::abs(dc) + divisor / 2) / divisor * (dc < 0 ? -1 : 1);
        const int got = coefficients[static_cast<std::size_t>(b) * kJpegBlockValues];
        if (got != expected) {
          ++wrong;
          ADD_FAILURE() << NameOf(i) << ", divisor " << divisor << ", DC term " << dc << ": " << got << " instead of "
                        << expected;
        }
      }
    }
  }
}

}  // namespace
