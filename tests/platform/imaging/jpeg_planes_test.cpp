/*
 * Checks the route through component planes against the library's own row interface, in both
 * directions. Decoding reads a file's raw planes with JpegReader and turns them into pixels band
 * by band, which must equal the reference decoder's. Encoding splits pixels into planes,
 * transforms and quantises them here and hands the coefficients to JpegWriter, which must give the
 * very file that writing rows gives. One table of layouts feeds both tests, and Planes holds the
 * sample buffers for both.
 */
#include "imaging/jpeg_planes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"
#include "jpeg_test_support.h"

namespace {

using image_fixtures::Bytes;
using imaging::JpegColorSpace;
using imaging::JpegPlaneLayout;
using imaging::JpegSampling;

// Pixel rows handled per call. 16 is a whole number of MCU rows for the layouts below, whose MCUs
// are 8 or 16 rows high, and it divides evenly by a vertical ratio of 2, which leaves 8 chroma
// rows a band.
constexpr int kBand = 16;

struct Layout {
  std::string name;
  int width, height;
  JpegColorSpace space;
  std::vector<JpegSampling> sampling;
};

std::ostream& operator<<(std::ostream& out, const Layout& layout) { return out << layout.name; }

// The sizes aim at the edges: 61 x 37 ends inside an MCU both ways, 17 rows are one band and a
// single row, and a width of 5 gives 3 chroma samples, one more than the width of 4 that is
// refused further down.
const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"4:4:4", 61, 37, JpegColorSpace::YCbCr, {{1, 1}, {1, 1}, {1, 1}}},
      {"4:2:2", 61, 37, JpegColorSpace::YCbCr, {{2, 1}, {1, 1}, {1, 1}}},
      {"4:2:0 odd size", 61, 37, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
      {"4:2:0 whole MCUs", 64, 48, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
      {"4:2:0 narrow", 5, 40, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
      {"4:2:0 one band and a row", 40, 17, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
      {"2x1 everywhere", 40, 40, JpegColorSpace::YCbCr, {{2, 1}, {2, 1}, {2, 1}}},
      {"grey", 45, 31, JpegColorSpace::Grey, {{1, 1}}},
      {"RGB", 33, 17, JpegColorSpace::Rgb, {{1, 1}, {1, 1}, {1, 1}}},
      {"4:2:2 one row", 61, 1, JpegColorSpace::YCbCr, {{2, 1}, {1, 1}, {1, 1}}},
      // Wide enough for the vector steps, with a part step at the end of each row.
      {"4:4:4 wide", 333, 21, JpegColorSpace::YCbCr, {{1, 1}, {1, 1}, {1, 1}}},
      {"4:2:2 wide", 333, 21, JpegColorSpace::YCbCr, {{2, 1}, {1, 1}, {1, 1}}},
      {"4:2:0 wide", 333, 37, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
  };
  return layouts;
}

// Noise over a gradient: every colour combination the conversions round differently, and
// flat stretches too.
Bytes Pixels(int width, int height, int components) {
  Bytes pixels;
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) {
        state = state * 1664525u + 1013904223u;
        // The left third stays without noise, which gives the flat stretches; elsewhere the noise
        // runs from -128 to 127. A gradient value of 230 with noise 100 makes 330 and is clamped
        // to 255.
        const int noise = x < width / 3 ? 0 : static_cast<int>(state >> 24) - 128;
        pixels.push_back(static_cast<std::uint8_t>(std::clamp((x * 4 + y * 3 + c * 80) % 256 + noise, 0, 255)));
      }
  return pixels;
}

int Components(const Layout& layout) { return layout.space == JpegColorSpace::Grey ? 1 : 3; }

imaging::JpegWriteSettings Settings(const Layout& layout, int quality) {
  return {.width = layout.width,
          .height = layout.height,
          .colorSpace = layout.space,
          .sampling = layout.sampling,
          .quality = quality};
}

// Makes the reference file from plain rows. The stride is worked out from the buffer's size, so
// the pixels must be exactly settings.height rows of equal length.
Bytes EncodeRows(const imaging::JpegWriteSettings& settings, const Bytes& pixels) {
  imaging::JpegWriter writer(settings);
  const std::size_t stride = pixels.size() / static_cast<std::size_t>(settings.height);
  writer.WriteRows(pixels, stride, settings.height);
  return writer.Finish();
}

// Whole planes, each row PaddedWidth() bytes, as many rows as whole MCU rows hold.
struct Planes {
  std::vector<Bytes> samples;
  // Pointers into samples, one list per component. They survive the growth of samples, because
  // moving a vector keeps its buffer, but a copy of Planes would still point into the original.
  std::vector<std::vector<std::uint8_t*>> rows;
  explicit Planes(const JpegPlaneLayout& layout) {
    // Rounded up to whole MCU rows: 37 rows with MCUs of 16 make 48, and a chroma plane at ratio 2
    // then has 24.
    const int mcuRows = (layout.height + layout.mcuRows - 1) / layout.mcuRows * layout.mcuRows;
    for (const imaging::JpegPlane& plane : layout.planes) {
      const int height = mcuRows / plane.verticalRatio;
      samples.emplace_back(static_cast<std::size_t>(plane.PaddedWidth() * height));
      std::vector<std::uint8_t*> pointers;
      for (int r = 0; r < height; ++r) pointers.push_back(samples.back().data() + r * plane.PaddedWidth());
      rows.push_back(pointers);
    }
  }
};

class JpegPlanes : public testing::TestWithParam<Layout> {};

TEST_P(JpegPlanes, DecodedPlanesBecomeTheDecodersPixels) {
  const Layout& layout = GetParam();
  const int components = Components(layout);
  const Bytes file = EncodeRows(Settings(layout, 90), Pixels(layout.width, layout.height, components));
  const image_fixtures::DecodedJpeg expected = image_fixtures::DecodeJpeg(file);

  imaging::JpegReader reader(file);
  ASSERT_TRUE(reader.PlaneLayout().has_value());
  const JpegPlaneLayout& planeLayout = *reader.PlaneLayout();
  Planes planes(planeLayout);
  // Each call fills one MCU row, and 0 marks the end. In that last round the pointers stand one
  // past the final row, so they may be formed but not read through.
  for (int row = 0;;) {
    std::vector<std::uint8_t**> at;
    for (std::size_t c = 0; c < planes.rows.size(); ++c)
      at.push_back(planes.rows[c].data() + row / planeLayout.planes[c].verticalRatio);
    const int got = reader.ReadPlaneRows(at.data());
    if (got == 0) break;
    row += planeLayout.mcuRows;
  }
  // The reader counts the image's rows, not the padded ones: 37, not 48.
  EXPECT_EQ(reader.RowsRead(), layout.height);

  const std::size_t stride = static_cast<std::size_t>(layout.width * components);
  Bytes pixels(stride * static_cast<std::size_t>(layout.height));
  for (int bandRow = 0; bandRow < layout.height; bandRow += kBand) {
    imaging::JpegPlaneBand band;
    for (std::size_t c = 0; c < planes.rows.size(); ++c) {
      const int ratio = planeLayout.planes[c].verticalRatio;
      const int first = bandRow / ratio, count = kBand / ratio;
      band.rows[c] = planes.rows[c].data() + first;
      // Smoothing chroma vertically needs the rows just outside the band. For 4:2:0 the second
      // band has chroma rows 8 to 15, with row 7 above and row 16 below; at the top and bottom of
      // the plane the entry keeps its default.
      if (first > 0) band.above[c] = planes.rows[c][static_cast<std::size_t>(first - 1)];
      if (first + count < static_cast<int>(planes.rows[c].size()))
        band.below[c] = planes.rows[c][static_cast<std::size_t>(first + count)];
    }
    const int rows = std::min(kBand, layout.height - bandRow);
    imaging::PlanesToPixels(planeLayout, band, bandRow, rows, pixels.data() + bandRow * stride, stride);
  }
  EXPECT_EQ(pixels, expected.pixels);
}

TEST_P(JpegPlanes, CoefficientsMadeHereCodeToTheEncodersFile) {
  const Layout& layout = GetParam();
  const int components = Components(layout);
  const Bytes pixels = Pixels(layout.width, layout.height, components);
  const std::size_t stride = static_cast<std::size_t>(layout.width * components);
  const std::optional<JpegPlaneLayout> planeLayout =
      imaging::PlaneLayoutOf(layout.width, layout.height, layout.space, layout.sampling);
  ASSERT_TRUE(planeLayout.has_value());
  Planes planes(*planeLayout);
  Bytes scratch;
  for (int bandRow = 0; bandRow < layout.height; bandRow += kBand) {
    std::vector<std::uint8_t*> at;
    for (std::size_t c = 0; c < planes.rows.size(); ++c)
      at.push_back(planes.rows[c][static_cast<std::size_t>(bandRow / planeLayout->planes[c].verticalRatio)]);
    // The transform below reads blocksHigh * 8 full rows of each plane, past the image's own edge,
    // so the result depends on this call filling the padding too and not just the pixels it is
    // given.
    imaging::PixelsToPlanes(*planeLayout, pixels.data() + bandRow * stride, stride,
                            std::min(kBand, layout.height - bandRow), at.data(), scratch);
  }
  // 100 makes every divisor a power of two; 5 makes them large.
  for (int quality : {75, 100, 5}) {
    SCOPED_TRACE(quality);
    const imaging::JpegWriteSettings settings = Settings(layout, quality);
    Bytes watched;
    int tellings = 0;
    imaging::JpegWriter writer(
        settings,
        [&](std::span<const std::uint8_t> bytes) {
          // The writer tells its output in pieces; joined in order they must be the finished file.
          watched.insert(watched.end(), bytes.begin(), bytes.end());
          ++tellings;
        },
        imaging::JpegWriterInput::Coefficients);
    // Has to live until FinishFrom returns, since the source below hands out pointers into these
    // buffers. The planes do not depend on the quality, so only the coefficients are made anew.
    std::vector<std::vector<std::int16_t>> coefficients;
    for (std::size_t c = 0; c < planes.rows.size(); ++c) {
      const imaging::JpegPlane& plane = planeLayout->planes[c];
      const std::size_t rowValues = static_cast<std::size_t>(plane.blocksWide) * imaging::kJpegBlockValues;
      coefficients.emplace_back(rowValues * static_cast<std::size_t>(plane.blocksHigh));
      // The divisors come from the writer's own table for this component, so the values agree with
      // the table stored in the file.
      const imaging::JpegDivisors divisors = imaging::DivisorsFor(writer.QuantTable(static_cast<int>(c)));
      for (int row = 0; row < plane.blocksHigh; ++row)
        imaging::ForwardDctRow(planes.rows[c][static_cast<std::size_t>(row * 8)], plane.PaddedWidth(), plane.blocksWide,
                               divisors, coefficients[c].data() + row * rowValues);
    }
    const Bytes ours = writer.FinishFrom([&](int c, int row) {
      const imaging::JpegPlane& plane = planeLayout->planes[static_cast<std::size_t>(c)];
      return coefficients[static_cast<std::size_t>(c)].data() + row * plane.blocksWide * imaging::kJpegBlockValues;
    });
    EXPECT_EQ(ours, EncodeRows(settings, pixels));
    EXPECT_EQ(watched, ours);
    // An image taller than one MCU row must be told in several pieces, not all at the end.
    if (layout.height > planeLayout->mcuRows) {
      EXPECT_GT(tellings, 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, JpegPlanes, testing::ValuesIn(Layouts()));

// Refused here are a first component four times as wide as the others, one doubled only
// vertically, and a 4:2:0 image just 4 pixels wide, with 2 chroma samples a row. An empty sampling
// list is accepted.
TEST(JpegPlaneLayout, LeavesOtherSamplingsToTheRowInterface) {
  EXPECT_FALSE(imaging::PlaneLayoutOf(64, 64, JpegColorSpace::YCbCr, {{4, 1}, {1, 1}, {1, 1}}));
  EXPECT_FALSE(imaging::PlaneLayoutOf(64, 64, JpegColorSpace::YCbCr, {{1, 2}, {1, 1}, {1, 1}}));
  EXPECT_FALSE(imaging::PlaneLayoutOf(4, 64, JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}));
  EXPECT_TRUE(imaging::PlaneLayoutOf(64, 64, JpegColorSpace::YCbCr, {}));
}

TEST(JpegWriter, RaisesWhatTheCoefficientSourceRaises) {
  imaging::JpegWriter writer({.width = 16, .height = 16}, {}, imaging::JpegWriterInput::Coefficients);
  // The exception must pass through FinishFrom to the caller. The lambda spells out its return
  // type because a body that only throws would be deduced as void.
  EXPECT_THROW(writer.FinishFrom([](int, int) -> const std::int16_t* { throw std::runtime_error("stopped"); }),
               std::runtime_error);
}

}  // namespace
