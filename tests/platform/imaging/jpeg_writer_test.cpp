/*
 * Encodes generated pixel patterns with JpegWriter and checks the resulting files, either byte for
 * byte against a libjpeg reference or by decoding them again through the reader. Pattern makes the
 * samples, Encode pushes them through a writer in bands of rows and returns what Finish gives, and
 * DecodeJpeg turns that back into markers, sampling and pixels. JPEG loses detail, so decoded
 * pixels are judged by their mean difference, not for equality. Further tests cover how markers
 * are carried over, the callback that sees bytes as they are produced, and the errors for bad
 * settings or a wrong number of rows.
 */
#include "imaging/jpeg_writer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "jpeg_test_support.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::DecodeJpeg;
using imaging::JpegColorSpace;
using imaging::JpegMarker;
using imaging::JpegWriteSettings;

// Samples are interleaved and rows follow each other without padding, so a row takes width *
// components bytes. Encode relies on this when it works out the stride. The values depend only on
// position and component, so a test can make the same picture again.
Bytes Pattern(int width, int height, int components) {
  Bytes pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < components; ++c) pixels.push_back(image_fixtures::PatternByte(x, y, c));
  return pixels;
}

// Writes `pixels` in bands of `band` rows.
Bytes Encode(const JpegWriteSettings& settings, const Bytes& pixels, int band = 5) {
  imaging::JpegWriter writer(settings);
  // The stride comes from the buffer, not from a component count, so grey and colour go through
  // the same code: 45 x 31 with 3 components is 4185 bytes, and 4185 / 31 gives 135 = 45 * 3. The
  // buffer must hold exactly settings.height rows, and the height must not be zero.
  const std::size_t stride = pixels.size() / static_cast<std::size_t>(settings.height);
  // The last band is cut to the rows that are left: 31 rows in bands of 5 make six full bands and
  // one of a single row. Five is no multiple of the 8 or 16 rows JPEG codes together, so the
  // writer also has to cope with bands that end inside a block.
  for (int row = 0; row < settings.height; row += band)
    writer.WriteRows(std::span(pixels).subspan(row * stride), stride, std::min(band, settings.height - row));
  return writer.Finish();
}

// Copies by iterator, so zero bytes inside the payload survive, provided the string was built with
// an explicit length.
JpegMarker Marker(int code, const std::string& payload) {
  return JpegMarker{code, Bytes(payload.begin(), payload.end())};
}

TEST(JpegWriter, WritesWhatCjpegWritesWithTheSameSettings) {
  // The fixture encodes through libjpeg with cjpeg's defaults; ours must give the same bytes.
  for (auto [h0, v0] : {std::pair{2, 2}, {2, 1}, {1, 1}}) {
    // Only the first component's factors vary and the other two stay at 1 x 1, so 2 x 2 here means
    // chroma halved in both directions. Quality and colour space are left unset on our side, so a
    // change to those defaults in JpegWriteSettings shows up here as differing bytes.
    const Bytes reference = image_fixtures::MakeJpeg({.width = 32, .height = 24, .h0 = h0, .v0 = v0});
    const Bytes ours = Encode({.width = 32, .height = 24, .sampling = {{h0, v0}, {1, 1}, {1, 1}}}, Pattern(32, 24, 3));
    EXPECT_EQ(ours, reference) << h0 << "x" << v0;
  }
}

struct SpaceCase {
  const char* name;
  JpegColorSpace space;
  // One entry per component of the space, so three for YCbCr and Rgb and one for Grey.
  std::vector<imaging::JpegSampling> sampling;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SpaceCase. Without it, failure messages would show the struct as raw bytes.
void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class JpegWriterRoundTrip : public testing::TestWithParam<SpaceCase> {};

TEST_P(JpegWriterRoundTrip, KeepsSpaceSamplingAndPixels) {
  const SpaceCase& c = GetParam();
  const int components = c.space == JpegColorSpace::Grey ? 1 : 3;
  // Neither 45 nor 31 is a multiple of 8, so the blocks at the right and bottom edges are only
  // partly covered by the picture.
  const Bytes pixels = Pattern(45, 31, components);
  const auto decoded = DecodeJpeg(
      Encode({.width = 45, .height = 31, .colorSpace = c.space, .sampling = c.sampling, .quality = 95}, pixels));
  EXPECT_EQ(decoded.info.colorSpace, c.space);
  // This has to be an ASSERT, because the loop below indexes both lists by the length of the
  // expected one.
  ASSERT_EQ(decoded.info.sampling.size(), c.sampling.size());
  for (std::size_t i = 0; i < c.sampling.size(); ++i) {
    EXPECT_EQ(decoded.info.sampling[i].horizontal, c.sampling[i].horizontal);
    EXPECT_EQ(decoded.info.sampling[i].vertical, c.sampling[i].vertical);
  }
  // The limit is an average over all samples, in steps of the 0 to 255 range. MeanDifference walks
  // the first buffer's length, so both must have the same size.
  EXPECT_LT(image_fixtures::MeanDifference(decoded.pixels, pixels), 2.5);
}

// The last argument turns the case name into part of the test name. googletest accepts only
// letters, digits and underscores there, and the names must be unique, hence Ycc420 and not 4:2:0.
INSTANTIATE_TEST_SUITE_P(Cases, JpegWriterRoundTrip,
                         testing::Values(SpaceCase{"Ycc420", JpegColorSpace::YCbCr, {{2, 2}, {1, 1}, {1, 1}}},
                                         SpaceCase{"Ycc422", JpegColorSpace::YCbCr, {{2, 1}, {1, 1}, {1, 1}}},
                                         SpaceCase{"Ycc444", JpegColorSpace::YCbCr, {{1, 1}, {1, 1}, {1, 1}}},
                                         SpaceCase{"Rgb", JpegColorSpace::Rgb, {{1, 1}, {1, 1}, {1, 1}}},
                                         SpaceCase{"Grey", JpegColorSpace::Grey, {{1, 1}}}),
                         [](const auto& test) { return std::string(test.param.name); });

// Only the order of the two results is checked, not sizes or errors as such, so the test does not
// depend on exact encoder output.
TEST(JpegWriter, QualityDecidesSizeAndFidelity) {
  const Bytes pixels = Pattern(64, 64, 3);
  const Bytes low = Encode({.width = 64, .height = 64, .quality = 10}, pixels);
  const Bytes high = Encode({.width = 64, .height = 64, .quality = 100}, pixels);
  EXPECT_LT(low.size(), high.size());
  EXPECT_LT(image_fixtures::MeanDifference(DecodeJpeg(high).pixels, pixels),
            image_fixtures::MeanDifference(DecodeJpeg(low).pixels, pixels));
}

TEST(JpegWriter, MarkersRoundTripWithoutDoubling) {
  // A source's markers, as the reader gives them, written back: JFIF once, then the rest.
  const std::string icc = std::string("ICC_PROFILE\0\x01\x01", 14) + std::string(3000, '\x11');
  // The ICC payload is 14 bytes of header, with a zero after the 11 letters, plus 3000 of data. It
  // stays well below the roughly 64 KB that one marker segment can hold. The explicit lengths are
  // needed because a plain literal would end at its first zero byte.
  const Bytes source =
      image_fixtures::MakeJpeg({.markers = {{0xE1, std::string("Exif\0\0MM", 8)}, {0xE2, icc}, {0xFE, "comment"}}});
  const auto original = DecodeJpeg(source);
  // Three markers were asked for, and the fourth is the JFIF header the fixture's file already
  // has.
  ASSERT_EQ(original.info.markers.size(), 4u);
  // The source was made with the fixture's default size, so 32 x 24 here must agree with it:
  // Encode divides the pixel buffer by this height to get its stride.
  const Bytes copy = Encode({.width = 32, .height = 24, .markers = original.info.markers}, original.pixels);
  const auto reread = DecodeJpeg(copy);
  ASSERT_EQ(reread.info.markers.size(), original.info.markers.size());
  for (std::size_t i = 0; i < reread.info.markers.size(); ++i) {
    EXPECT_EQ(reread.info.markers[i].code, original.info.markers[i].code);
    EXPECT_EQ(reread.info.markers[i].data, original.info.markers[i].data);
  }
}

TEST(JpegWriter, AddsItsOwnJfifHeaderOnlyWhenNoneIsGiven) {
  const Bytes pixels = Pattern(8, 8, 3);
  const auto plain = DecodeJpeg(Encode({.width = 8, .height = 8, .markers = {Marker(0xFE, "c")}}, pixels));
  // Only the comment was passed in, so the second marker is the writer's own JFIF header, which
  // has to come first.
  ASSERT_EQ(plain.info.markers.size(), 2u);
  EXPECT_EQ(plain.info.markers[0].code, 0xE0);
  EXPECT_EQ(plain.info.markers[1].code, 0xFE);
  // An RGB file carries an Adobe marker; given one, the writer does not add a second.
  const std::string adobe("Adobe\0\x64\0\0\0\0\0", 12);
  // The 12-byte Adobe payload ends in the transform byte, and 0 there says that the three
  // components are stored as RGB.
  const auto rgb = DecodeJpeg(Encode({.width = 8,
                                      .height = 8,
                                      .colorSpace = JpegColorSpace::Rgb,
                                      .sampling = {{1, 1}, {1, 1}, {1, 1}},
                                      .markers = {Marker(0xEE, adobe)}},
                                     pixels));
  // One marker in all means that neither a second Adobe marker nor a JFIF header was added beside
  // the one given.
  ASSERT_EQ(rgb.info.markers.size(), 1u);
  EXPECT_EQ(rgb.info.colorSpace, JpegColorSpace::Rgb);
}

TEST(JpegWriter, TellsItsWatchTheFileAsItIsMade) {
  const Bytes pixels = Pattern(40, 64, 3);
  Bytes told;
  int tellings = 0;
  std::size_t toldAfterFirstBand = 0;
  // The callback adds to locals by reference, so they are declared before the writer and outlive
  // it.
  imaging::JpegWriter writer({.width = 40, .height = 64}, [&](std::span<const std::uint8_t> bytes) {
    told.insert(told.end(), bytes.begin(), bytes.end());
    ++tellings;
  });
  // Four bands of 16 rows, each row 40 * 3 = 120 bytes, so the last band starts at byte 48 * 120 =
  // 5760.
  for (int row = 0; row < 64; row += 16) {
    writer.WriteRows(std::span(pixels).subspan(static_cast<std::size_t>(row) * 40 * 3), 40 * 3, 16);
    if (row == 0) toldAfterFirstBand = told.size();
  }
  const Bytes file = writer.Finish();
  // The pieces joined in order must equal the finished file, so bytes that have been handed out
  // may not be changed later.
  EXPECT_EQ(told, file);
  EXPECT_GT(toldAfterFirstBand, 0u) << "the header and the first rows, before the end";
  // More than two calls shows that the file is passed on in parts and not in one lump from Finish.
  EXPECT_GT(tellings, 2);
  EXPECT_EQ(file, Encode({.width = 40, .height = 64}, pixels, 16)) << "watched or not, the same file";
}

TEST(JpegWriter, RefusesBadSettings) {
  struct Case {
    JpegWriteSettings settings;
    const char* description;
  };
  // The settings are refused by the constructor, since the lambda below does nothing but
  // construct. A width of 70000 cannot be stored in the 16-bit size field of a JPEG frame.
  const Case cases[] = {
      {{.width = 8, .height = 8, .quality = 0}, "JPEG quality 0 outside 1 to 100"},
      {{.width = 8, .height = 8, .quality = 101}, "JPEG quality 101 outside 1 to 100"},
      {{.width = 0, .height = 8}, "JPEG image without pixels (0 x 8 pixels)"},
      {{.width = 70000, .height = 8}, "JPEG image too large (70000 x 8 pixels)"},
      {{.width = 8, .height = 8, .sampling = {{2, 2}}}, "JPEG sampling given for 1 components, not 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(image_fixtures::ImageErrorOf([&] { imaging::JpegWriter writer(c.settings); }), c.description);
  const std::string sampling = image_fixtures::ImageErrorOf([] {
    imaging::JpegWriter writer({.width = 8, .height = 8, .sampling = {{3, 5}, {1, 1}, {1, 1}}});
  });
  // rfind with position 0 tests only whether the text starts with the prefix. The vertical factor
  // 5 is above the 4 that JPEG allows, and the wording after the prefix is left open.
  EXPECT_EQ(sampling.rfind("Cannot write JPEG: ", 0), 0u) << sampling;
}

TEST(JpegWriter, RowsMustFitTheImage) {
  imaging::JpegWriter writer({.width = 4, .height = 2});
  // One row more than the image has, so that the refused band of three still has real data behind
  // it.
  const Bytes pixels = Pattern(4, 3, 3);
  // A refused call must leave the writer as it was. The steps below depend on that: one row is
  // accepted, Finish with one of two rows raises, and after the second row Finish succeeds on the
  // same writer.
  EXPECT_THROW(writer.WriteRows(pixels, 12, 3), win::VbError);
  writer.WriteRows(pixels, 12, 1);
  EXPECT_THROW(writer.Finish(), win::VbError);
  writer.WriteRows(std::span(pixels).subspan(12), 12, 1);
  EXPECT_EQ(DecodeJpeg(writer.Finish()).info.height, 2);
}

}  // namespace
