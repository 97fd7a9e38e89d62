// The vector row kernels against the portable ones, which jpeg_planes_test pins to
// libjpeg-turbo: every chroma pair and every colour, and rows of every width up to past
// several vector steps, so that each part step at a row's end is met.

#include "imaging/jpeg_plane_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imaging/cpu_features.h"

namespace {

using imaging::detail::PlaneRowKernels;
using Bytes = std::vector<std::uint8_t>;

// The fixed seed gives the same bytes on each run, so a mismatch can be reproduced.
Bytes Random(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

// Holds the two kernel tables that the tests compare. Without x86-64 both names refer to the
// portable table, only so that the tests still compile; SetUp skips them there.
class VectorRows : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so no AVX2 kernel is called on a processor
  // without it.
  void SetUp() override {
#if defined(__x86_64__)
    if (!imaging::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
#else
    GTEST_SKIP() << "no vector kernels here";
#endif
  }
#if defined(__x86_64__)
  const PlaneRowKernels& vector = imaging::detail::kAvx2Rows;
#else
  const PlaneRowKernels& vector = imaging::detail::kPortableRows;
#endif
  const PlaneRowKernels& portable = imaging::detail::kPortableRows;
};

TEST_F(VectorRows, ConvertEveryChromaPairToTheSameRgb) {
  // Row cb holds every cr, with a luma that also runs through every value.
  constexpr int kWidth = 256;
  Bytes luma(kWidth), cr(kWidth), cb(kWidth);
  for (int i = 0; i < kWidth; ++i) cr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (int blue = 0; blue < 256; ++blue) {
    for (int i = 0; i < kWidth; ++i) {
      // 7 is odd, so i * 7 modulo 256 takes each byte value once in a row; blue * 13 shifts the
      // sequence, which pairs a chroma pair's neighbours with other lumas.
      luma[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + blue * 13);
      cb[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(blue);
    }
    Bytes expected(3 * kWidth), got(3 * kWidth);
    portable.yccToRgb(luma.data(), cb.data(), cr.data(), kWidth, expected.data());
    vector.yccToRgb(luma.data(), cb.data(), cr.data(), kWidth, got.data());
    ASSERT_EQ(got, expected) << "cb " << blue;
  }
}

TEST_F(VectorRows, ConvertEveryColourToTheSameYcc) {
  constexpr int kWidth = 4096;
  Bytes rgb(3 * kWidth);
  for (int red = 0; red < 256; ++red) {
    for (int i = 0; i < kWidth; ++i) {
      rgb[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(red);
      // Green goes up by one every 16 pixels, and within those 16 blue moves in steps of 16 from
      // red / 16. With red 50 and i 35, green is 2 and blue is 560 + 3 = 563, stored as 51.
      rgb[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>(i >> 4);
      rgb[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>(i * 16 + red / 16);
    }
    Bytes expected(3 * kWidth), got(3 * kWidth);
    // The three output planes lie one after the other in a single buffer, so one comparison covers
    // them all.
    portable.rgbToYcc(rgb.data(), kWidth, expected.data(), expected.data() + kWidth, expected.data() + 2 * kWidth);
    vector.rgbToYcc(rgb.data(), kWidth, got.data(), got.data() + kWidth, got.data() + 2 * kWidth);
    ASSERT_EQ(got, expected) << "red " << red;
  }
}

TEST_F(VectorRows, GiveTheSameRowsAtEveryWidth) {
  const Bytes a = Random(3 * 200, 1), b = Random(3 * 200, 2), c = Random(3 * 200, 3);
  for (int width = 1; width <= 200; ++width) {
    SCOPED_TRACE(width);
    // Both buffers start zeroed and are compared whole, so a vector step that writes past the
    // row's end shows up as well. They are reused by the kernels below, and EXPECT_EQ carries on
    // after a failure, so one kernel's mismatch can show again in a later comparison of the same
    // width.
    Bytes expected(6 * 200), got(6 * 200);
    portable.yccToRgb(a.data(), b.data(), c.data(), width, expected.data());
    vector.yccToRgb(a.data(), b.data(), c.data(), width, got.data());
    EXPECT_EQ(got, expected);
    portable.rgbToYcc(a.data(), width, expected.data(), expected.data() + 200, expected.data() + 400);
    vector.rgbToYcc(a.data(), width, got.data(), got.data() + 200, got.data() + 400);
    EXPECT_EQ(got, expected);
    for (const std::uint8_t* far : {static_cast<const std::uint8_t*>(nullptr), b.data()}) {
      // A sample with a neighbour on both sides needs a row of at least three.
      if (width < 3) continue;
      portable.upsampleInterior(a.data(), far, width, expected.data());
      vector.upsampleInterior(a.data(), far, width, got.data());
      EXPECT_EQ(got, expected) << (far ? "across and down" : "across");
    }
    // The downsampled rows are whole blocks wide: even.
    for (const std::uint8_t* bottom : {static_cast<const std::uint8_t*>(nullptr), b.data()}) {
      if (width % 2 != 0) continue;
      portable.downsample(a.data(), bottom, width, expected.data());
      vector.downsample(a.data(), bottom, width, got.data());
      EXPECT_EQ(got, expected) << (bottom ? "square" : "pair");
    }
  }
}

}  // namespace
