/*
 * Recolours JPEGs built in memory and compares the output byte for byte with what ExpectedJpeg
 * makes from the same source, tone steps and quality. Small functions build the recipes and can be
 * nested, as in Smooth(Large(Grey())), and PhotoJpeg turns a recipe into a file. RecolorJpeg then
 * runs on that file or on the JpegPixels an earlier run filled, which is how chained runs are
 * tested. Size, sampling and processor count vary so that different routes through the engine must
 * agree on one result. Damaged input goes through VbErrorOf, which turns the raised error into a
 * number to compare.
 */
#include "colorizer/jpeg_recolor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "imaging/jpeg_reader.h"
#include "jpeg_test_support.h"
#include "only_processors.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using colorizer_fixtures::Bytes;
using colorizer_fixtures::ExpectedJpeg;
using colorizer_fixtures::OnlyProcessors;
using colorizer_fixtures::PhotoJpeg;
using colorizer_fixtures::PhotoSpec;
using test_support::VbErrorOf;

// Differs from the neutral {0, 1, 1} in all three values, so a step that is left out changes the
// bytes.
const ToneValues kTone{-40.0, 1.4, 0.9};

// The payload is a std::string, not a C string, so zero bytes inside it reach the marker.
imaging::JpegMarker Marker(int code, const std::string& payload) {
  return {code, std::vector<std::uint8_t>(payload.begin(), payload.end())};
}

struct LayoutCase {
  const char* name;
  PhotoSpec recipe;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class JpegLayouts : public testing::TestWithParam<LayoutCase> {};

// The result is exactly the source's pixels recoloured and encoded once, and keeps the
// source's geometry, colour space, sampling and markers.
TEST_P(JpegLayouts, KeepTheSourceLayoutAndRecolourItsPixels) {
  const Bytes source = PhotoJpeg(GetParam().recipe);
  JpegPixels kept;
  const Bytes result = RecolorJpeg(source, ColorTransform(kTone), 80, kept);
  EXPECT_EQ(result, ExpectedJpeg(source, {kTone}, 80));
  // The overloads that keep pixels, keep nothing and report to a watch must all give the same
  // file.
  EXPECT_EQ(RecolorJpeg(source, ColorTransform(kTone), 80), result) << "keeping nothing";
  Bytes told;
  // The watch may be told of the file in pieces; joined in the order of the calls, they must equal
  // the returned bytes.
  RecolorJpeg(source, ColorTransform(kTone), 80,
              [&](std::span<const std::uint8_t> bytes) { told.insert(told.end(), bytes.begin(), bytes.end()); });
  EXPECT_EQ(told, result) << "what the watch was told";

  // Compares the result's own headers with the source's, so a layout lost in the expected file as
  // well would still be noticed.
  const imaging::JpegInfo in = imaging::JpegReader(source).Info();
  const imaging::JpegInfo out = imaging::JpegReader(result).Info();
  EXPECT_EQ(out.width, in.width);
  EXPECT_EQ(out.height, in.height);
  EXPECT_EQ(out.colorSpace, in.colorSpace);
  // An assertion rather than an expectation, since the loop indexes `out.sampling` by the source's
  // count. The markers below are guarded in the same way.
  ASSERT_EQ(out.sampling.size(), in.sampling.size());
  for (std::size_t c = 0; c < in.sampling.size(); ++c) {
    EXPECT_EQ(out.sampling[c].horizontal, in.sampling[c].horizontal) << c;
    EXPECT_EQ(out.sampling[c].vertical, in.sampling[c].vertical) << c;
  }
  ASSERT_EQ(out.markers.size(), in.markers.size());
  for (std::size_t m = 0; m < in.markers.size(); ++m) {
    EXPECT_EQ(out.markers[m].code, in.markers[m].code) << m;
    EXPECT_EQ(out.markers[m].data, in.markers[m].data) << m;
  }
}

// One entry per component, luma first. {2, 1}, {1, 1}, {1, 1} stores chroma at half the width and
// full height, which is 4:2:2.
PhotoSpec WithSampling(std::vector<imaging::JpegSampling> sampling) {
  PhotoSpec recipe;
  recipe.sampling = std::move(sampling);
  return recipe;
}

PhotoSpec WithMarkers() {
  PhotoSpec recipe;
  // Lengths are given because the payloads contain zero bytes: without the 14, the first would end
  // after "JFIF". Each count is the number of bytes after the escapes are resolved.
  recipe.markers = {Marker(imaging::kJpegApp0, std::string("JFIF\0\1\2\1\0\x48\0\x48\0\0", 14)),
                    Marker(imaging::kJpegApp0 + 1, std::string("Exif\0\0MM\0*\0\0\0\x08\0\0", 16)),
                    Marker(imaging::kJpegApp0 + 2, std::string("ICC_PROFILE\0\1\1", 14) + std::string(200, 'p')),
                    Marker(imaging::kJpegComment, "made for a test")};
  return recipe;
}

PhotoSpec Grey() {
  PhotoSpec recipe;
  recipe.colorSpace = imaging::JpegColorSpace::Grey;
  return recipe;
}

// The sampling must be set here: the default 2x2, 1x1, 1x1 would store green and blue at half the
// resolution of red.
PhotoSpec StoredAsRgb() {
  PhotoSpec recipe;
  recipe.colorSpace = imaging::JpegColorSpace::Rgb;
  recipe.sampling = {{1, 1}, {1, 1}, {1, 1}};
  return recipe;
}

// Past the size at which the stages run on threads, and many times their rings; an odd size
// leaves partial blocks, MCUs and bands at the edges.
PhotoSpec Large(PhotoSpec recipe = {}, int width = 1280, int height = 840) {
  // For example, 1001 x 377 in 4:2:0 has MCUs of 16 x 16 pixels: 62 whole ones and 9 pixels
  // across, 23 whole ones and 9 lines down. In 4:4:4, 1003 x 333 leaves 3 pixels and 5 lines
  // beyond its 8 x 8 blocks.
  recipe.width = width;
  recipe.height = height;
  return recipe;
}

// So few bytes a pixel that entropy decoding is quick beside the workers' share.
PhotoSpec Smooth(PhotoSpec recipe) {
  // Without noise only the gradient is left, which compresses to very little.
  recipe.noise = 0;
  return recipe;
}

// The large ones go through the threads, on the component planes where the sampling allows.
INSTANTIATE_TEST_SUITE_P(
    Sources, JpegLayouts,
    testing::Values(LayoutCase{"Subsampled420", PhotoSpec{}},
                    LayoutCase{"Subsampled422", WithSampling({{2, 1}, {1, 1}, {1, 1}})},
                    LayoutCase{"Full444", WithSampling({{1, 1}, {1, 1}, {1, 1}})}, LayoutCase{"Markers", WithMarkers()},
                    LayoutCase{"Grey", Grey()}, LayoutCase{"StoredAsRgb", StoredAsRgb()},
                    LayoutCase{"LargeOnThreads", Large()}, LayoutCase{"LargeOddSize420", Large(PhotoSpec{}, 1001, 377)},
                    LayoutCase{"LargeOddSize422", Large(WithSampling({{2, 1}, {1, 1}, {1, 1}}), 999, 301)},
                    LayoutCase{"Large444", Large(WithSampling({{1, 1}, {1, 1}, {1, 1}}), 1003, 333)},
                    LayoutCase{"LargeGrey", Large(Grey(), 701, 299)},
                    LayoutCase{"LargeStoredAsRgb", Large(StoredAsRgb(), 640, 400)},
                    LayoutCase{"LargeWithRowsOnly411", Large(WithSampling({{4, 1}, {1, 1}, {1, 1}}))},
                    LayoutCase{"LargeSmooth420", Smooth(Large(PhotoSpec{}, 1001, 377))},
                    LayoutCase{"LargeSmooth444", Smooth(Large(WithSampling({{1, 1}, {1, 1}, {1, 1}}), 1003, 333))},
                    LayoutCase{"LargeSmoothGrey", Smooth(Large(Grey(), 701, 299))}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(JpegRecolor, ReadsProgressiveSourcesAndWritesBaseline) {
  image_fixtures::JpegSpec recipe;
  recipe.progressive = true;
  recipe.markers = {{imaging::kJpegComment, "progressive"}};
  const Bytes source = image_fixtures::MakeJpeg(recipe);
  // Makes sure the fixture really is progressive; with a baseline source the last check would pass
  // without testing anything.
  ASSERT_TRUE(imaging::JpegReader(source).Info().progressive);
  JpegPixels kept;
  const Bytes result = RecolorJpeg(source, ColorTransform(kTone), 75, kept);
  EXPECT_EQ(result, ExpectedJpeg(source, {kTone}, 75));
  EXPECT_FALSE(imaging::JpegReader(result).Info().progressive);
}

TEST(JpegRecolor, GreyStaysGreyAndTakesOnlyBrightness) {
  const Bytes source = PhotoJpeg(Grey());
  JpegPixels kept;
  // The reference is itself a run with neutral values, so both sides of each comparison have been
  // through the same decode and the same encode at 75.
  const Bytes neutral = RecolorJpeg(source, ColorTransform({0, 1, 1}), 75, kept);
  // Grey samples have no hue or saturation to change, so even 120 and 3.5 must give identical
  // bytes.
  EXPECT_EQ(RecolorJpeg(source, ColorTransform({120, 3.5, 1}), 75, kept), neutral);

  const Bytes darker = RecolorJpeg(source, ColorTransform({0, 1, 0.5}), 75, kept);
  EXPECT_EQ(imaging::JpegReader(darker).Info().colorSpace, imaging::JpegColorSpace::Grey);
  const auto before = image_fixtures::DecodeJpeg(neutral).pixels;
  const auto after = image_fixtures::DecodeJpeg(darker).pixels;
  double sumBefore = 0, sumAfter = 0;
  // Sums over the whole image let rounding and JPEG loss average out, where single pixels could be
  // further off. The ratio may lie between 0.48 and 0.52: a mean of 120 must fall to between 57.6
  // and 62.4.
  for (std::size_t i = 0; i < before.size(); ++i) sumBefore += before[i], sumAfter += after[i];
  EXPECT_NEAR(sumAfter / sumBefore, 0.5, 0.02);
}

TEST(JpegRecolor, KeepsTheRecolouredPixelsForTheNextRun) {
  for (const PhotoSpec& recipe : {PhotoSpec{}, Large(), Large(WithSampling({{1, 1}, {1, 1}, {1, 1}}), 700, 333),
                                  Large(Grey(), 701, 299), Smooth(Large())}) {
    const Bytes source = PhotoJpeg(recipe);
    JpegPixels kept;
    // The returned file is dropped on purpose; only the pixels left in `kept` matter to the next
    // run.
    RecolorJpeg(source, ColorTransform(kTone), 90, kept);
    const ToneValues second{25.0, 0.8, 1.2};
    // ExpectedJpeg applies both steps to the decoded pixels and encodes once. Starting from the
    // first run's file instead would add a second lossy generation, and the bytes would differ.
    EXPECT_EQ(RecolorJpeg(kept, ColorTransform(second), 90), ExpectedJpeg(source, {kTone, second}, 90));
    EXPECT_EQ(kept.info.width, recipe.width);
  }
}

// A process narrowed to a processor or two still gets the same file: the planes' pipeline with
// fewer workers, every wait asleep, and on one processor the rows' pipeline on the caller's
// thread alone; a damaged file still fails cleanly.
TEST(JpegRecolor, GivesTheSameFileOnFewProcessors) {
  const ToneValues second{25.0, 0.8, 1.2};
  for (const PhotoSpec& recipe : {Large(), Large(WithSampling({{1, 1}, {1, 1}, {1, 1}}), 1003, 333),
                                  Large(Grey(), 701, 299), Large(WithSampling({{4, 1}, {1, 1}, {1, 1}})),
                                  Smooth(Large())}) {
    const Bytes source = PhotoJpeg(recipe);
    // The expected files are made before the thread is narrowed, so they do not depend on the
    // processor count under test.
    const Bytes once = ExpectedJpeg(source, {kTone}, 85);
    const Bytes twice = ExpectedJpeg(source, {kTone, second}, 85);
    const Bytes truncated = image_fixtures::Prefix(source, source.size() / 2);
    for (int processors : {1, 2, 3}) {
      // Must come before RecolorJpeg, as threads inherit the affinity of the thread that starts
      // them. Its destructor restores the full set at the end of each pass; were the thread still
      // held to 1 processor, the pass for 2 would find too few and be skipped.
      OnlyProcessors narrowed(processors);
      if (!narrowed.Narrowed()) continue;
      JpegPixels kept;
      EXPECT_EQ(RecolorJpeg(source, ColorTransform(kTone), 85, kept), once) << processors;
      EXPECT_EQ(RecolorJpeg(kept, ColorTransform(second), 85), twice) << processors;
      // The error has to reach the caller here too, with few or no workers beside it, and the call
      // must return rather than wait for rows that never come.
      EXPECT_EQ(VbErrorOf([&] { RecolorJpeg(truncated, ColorTransform(kTone), 85); }).number,
                win::vbErrInvalidPicture)
          << processors;
    }
  }
}

TEST(JpegRecolor, RejectsDamagedFilesOnEitherPath) {
  const Bytes small = PhotoJpeg(PhotoSpec{});
  const Bytes large = PhotoJpeg(Large());
  image_fixtures::JpegSpec cmyk;
  // Four components make a file that is complete but of an unsupported kind; it must raise the
  // same error number as the cut ones.
  cmyk.components = 4;
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"header only", image_fixtures::Prefix(small, 200)},
      {"truncated small", image_fixtures::Prefix(small, small.size() * 2 / 3)},
      {"truncated large", image_fixtures::Prefix(large, large.size() / 2)},
      {"cmyk", image_fixtures::MakeJpeg(cmyk)},
  };
  for (const auto& [name, bytes] : cases) {
    JpegPixels kept;
    // The init-capture gives the lambda an ordinary reference to the bytes, because `bytes` is a
    // structured binding and not a variable.
    const auto raised = VbErrorOf([&file = bytes, &kept] { RecolorJpeg(file, ColorTransform(kTone), 75, kept); });
    EXPECT_EQ(raised.number, win::vbErrInvalidPicture) << name;
    EXPECT_FALSE(raised.description.empty()) << name;
  }
}

}  // namespace
}  // namespace colorizer
