/*
 * Checks DecodePng and EncodePng on small generated PNGs: exact pixels for each layout, the
 * conversions done while decoding, which extra chunks survive a round trip, and the errors.
 * MakePng builds a file from packed rows, which PatternRows can supply, and NativeRows turns those
 * rows into the form DecodePng returns. PNG is lossless, so pixels are compared for equality.
 * After encoding, the new file is examined with WalkPng or its chunk list and then decoded again.
 */
#include "imaging/png_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "imaging/png_walker.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::MakePng;
using image_fixtures::PngSpec;
using imaging::PngPixelLayout;

// Gives the error's text, or an empty string when decoding succeeds; several tests below use the
// empty result as their proof of success.
std::string ErrorOf(const Bytes& bytes, bool expandPalette = false) {
  return image_fixtures::ImageErrorOf([&] { imaging::DecodePng(bytes, expandPalette); });
}

// The fixture's packed big-endian rows as DecodePng gives them: 16-bit samples native.
Bytes NativeRows(const Bytes& rows, int bitDepth) {
  Bytes out = rows;
  // PNG stores 16-bit samples with the high byte first, so on a little-endian machine the two
  // bytes of each sample change places. Rows of 8-bit samples pass through as they are.
  if (bitDepth == 16 && std::endian::native == std::endian::little)
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

Bytes PatternRows(const PngSpec& recipe, int samples) {
  Bytes rows;
  // The division rounds down, so this only suits rows that fill whole bytes, as they do at depths
  // 8 and 16: 11 pixels of three 16-bit samples take 66 bytes.
  const std::size_t rowBytes = static_cast<std::size_t>(recipe.width) * samples * recipe.bitDepth / 8;
  for (int y = 0; y < recipe.height; ++y)
    for (std::size_t i = 0; i < rowBytes; ++i) rows.push_back(static_cast<std::uint8_t>(i * 29 + y * 71 + 5));
  return rows;
}

// The colour type and the layout must describe the same thing, because the number of samples per
// row is taken from the layout while the file is written with the colour type.
struct LayoutCase {
  const char* name;
  int colorType, bitDepth;
  bool interlaced;
  PngPixelLayout layout;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class PngCodecLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(PngCodecLayouts, DecodeIsExactAndEncodeKeepsTypeAndDepth) {
  const LayoutCase& c = GetParam();
  PngSpec recipe{
      .width = 11, .height = 9, .colorType = c.colorType, .bitDepth = c.bitDepth, .interlaced = c.interlaced};
  // Filled in afterwards because PatternRows needs the width, height and depth already set in the
  // recipe.
  recipe.rows = PatternRows(recipe, imaging::SamplesPerPixel(c.layout));
  const Bytes png = MakePng(recipe);
  const imaging::PngImage image = imaging::DecodePng(png);
  EXPECT_EQ(image.width, 11);
  EXPECT_EQ(image.height, 9);
  EXPECT_EQ(image.layout, c.layout);
  EXPECT_EQ(image.bitDepth, c.bitDepth);
  EXPECT_EQ(image.pixels, NativeRows(recipe.rows, c.bitDepth));

  const Bytes again = imaging::EncodePng(image);
  const imaging::PngLayout layout = imaging::WalkPng(again);
  EXPECT_EQ(layout.colorType, c.colorType);
  EXPECT_EQ(layout.bitDepth, c.bitDepth);
  // Interlacing is not carried over: a source that was interlaced is also written back plain,
  // while colour type and depth stay.
  EXPECT_FALSE(layout.interlaced);
  // The second file may differ from the first in its bytes, so the comparison is made on decoded
  // pixels.
  EXPECT_EQ(imaging::DecodePng(again).pixels, image.pixels);
}

// The depths are 8 and 16 only, as lower ones do not keep their depth and have a test of their
// own. Three cases are interlaced, GreyAlpha16 among them although its name does not say so.
INSTANTIATE_TEST_SUITE_P(Cases, PngCodecLayouts,
                         testing::Values(LayoutCase{"Grey8", 0, 8, false, PngPixelLayout::Grey},
                                         LayoutCase{"Grey16", 0, 16, false, PngPixelLayout::Grey},
                                         LayoutCase{"GreyAlpha8", 4, 8, false, PngPixelLayout::GreyAlpha},
                                         LayoutCase{"GreyAlpha16", 4, 16, true, PngPixelLayout::GreyAlpha},
                                         LayoutCase{"Rgb8", 2, 8, false, PngPixelLayout::Rgb},
                                         LayoutCase{"Rgb8Interlaced", 2, 8, true, PngPixelLayout::Rgb},
                                         LayoutCase{"Rgb16", 2, 16, false, PngPixelLayout::Rgb},
                                         LayoutCase{"Rgba8", 6, 8, false, PngPixelLayout::RgbAlpha},
                                         LayoutCase{"Rgba16Interlaced", 6, 16, true, PngPixelLayout::RgbAlpha}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PngCodec, LowDepthGreyBecomesEightBits) {
  // One row of 1-bit grey: 1 0 1 1 0 0 0 1.
  const Bytes png = MakePng({.width = 8, .height = 1, .colorType = 0, .bitDepth = 1, .rows = {0xB1}});
  const imaging::PngImage image = imaging::DecodePng(png);
  EXPECT_EQ(image.layout, PngPixelLayout::Grey);
  EXPECT_EQ(image.bitDepth, 8);
  // The leftmost pixel is the highest bit of 0xB1, and values are stretched to the full range, so
  // a 1 becomes 255 and does not stay 1.
  EXPECT_EQ(image.pixels, (Bytes{255, 0, 255, 255, 0, 0, 0, 255}));
}

TEST(PngCodec, ColourKeyBecomesAlpha) {
  // RGB pixels (1,2,3) and (4,5,6) with tRNS naming (4,5,6) as transparent.
  const Bytes source = MakePng({.width = 2, .height = 1, .rows = {1, 2, 3, 4, 5, 6}});
  const Bytes png =
      image_fixtures::InsertPngChunk(source, "IDAT", image_fixtures::PngChunkBytes("tRNS", {0, 4, 0, 5, 0, 6}));
  // For RGB images tRNS holds one colour as three 16-bit values, even at depth 8, hence the zero
  // before each number. It must stand before IDAT.
  const imaging::PngImage image = imaging::DecodePng(png);
  EXPECT_EQ(image.layout, PngPixelLayout::RgbAlpha);
  // The matching pixel keeps its colour and gets alpha 0, and the other one becomes opaque.
  EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 255, 4, 5, 6, 0}));
}

TEST(PngCodec, PaletteIsRefusedUnlessExpanded) {
  const Bytes png = MakePng({.width = 4,
                             .height = 1,
                             .colorType = 3,
                             .bitDepth = 8,
                             .paletteEntries = 4,
                             .transparentEntries = 2,
                             .rows = {0, 1, 2, 3}});
  // Refusing is the default, so a caller has to ask for expansion explicitly.
  EXPECT_EQ(ErrorOf(png), "A palette PNG is recoloured through its palette");
  const imaging::PngImage image = imaging::DecodePng(png, true);
  EXPECT_EQ(image.layout, PngPixelLayout::RgbAlpha);
  Bytes expected;
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 3; ++c) expected.push_back(image_fixtures::TableByte(i, c, 0));
    // Only the first two entries have a transparency value, 0 and 60 from the fixture's i * 60.
    // Entries past the end of that list are opaque.
    expected.push_back(i < 2 ? static_cast<std::uint8_t>(i * 60) : 255);
  }
  EXPECT_EQ(image.pixels, expected);
}

TEST(PngCodec, PaletteIndexBeyondThePaletteIsAnError) {
  // Index 9 of four entries at 8 bits; index 3 of three entries in packed 2-bit pixels.
  const Bytes wide =
      MakePng({.width = 4, .height = 1, .colorType = 3, .bitDepth = 8, .paletteEntries = 4, .rows = {0, 1, 9, 3}});
  EXPECT_EQ(ErrorOf(wide, true), "PNG palette index out of range");
  const Bytes packed =
      MakePng({.width = 4, .height = 1, .colorType = 3, .bitDepth = 2, .paletteEntries = 3, .rows = {0b00011011}});
  // The byte holds the indices 0, 1, 2, 3 in two bits each. Two bits can name four entries where
  // only three exist, so the check must look at single pixels inside the packed byte.
  EXPECT_EQ(ErrorOf(packed, true), "PNG palette index out of range");
  const Bytes inside =
      MakePng({.width = 4, .height = 1, .colorType = 3, .bitDepth = 2, .paletteEntries = 3, .rows = {0b00011010}});
  // The last index is now 2, the highest valid one, so the limit is not set one too low.
  EXPECT_EQ(ErrorOf(inside, true), "");
}

TEST(PngCodec, CarriesChunksThatStayTrue) {
  using image_fixtures::InsertPngChunk;
  using image_fixtures::PngChunkBytes;
  Bytes png = MakePng({.text = true});
  png = InsertPngChunk(png, "IDAT", PngChunkBytes("gAMA", {0, 0, 0xB1, 0x8F}));
  png = InsertPngChunk(png, "IDAT", PngChunkBytes("bKGD", {0, 1, 0, 2, 0, 3}));  // a colour: stale after recolouring
  // PNG marks safe-to-copy in the case of a chunk name's fourth letter, so prVt and the prVT below
  // differ in just that flag.
  png = InsertPngChunk(png, "IDAT", PngChunkBytes("prVt", {7}));                 // unknown, safe to copy
  png = InsertPngChunk(png, "IDAT", PngChunkBytes("prVT", {8}));                 // unknown, unsafe to copy
  png = InsertPngChunk(png, "IEND", PngChunkBytes("tIME", {0x07, 0xE9, 1, 2, 3, 4, 5}));  // stale once changed
  png = InsertPngChunk(png, "IEND", PngChunkBytes("zTXt", {'k', 0, 0, 0x78, 0x9C, 3, 0, 0, 0, 0, 1}));
  const Bytes again = imaging::EncodePng(imaging::DecodePng(png));
  // bKGD, prVT and tIME are gone. The others keep their side of the image data: gAMA and prVt come
  // before IDAT, and zTXt, inserted before IEND, still follows it.
  EXPECT_EQ(image_fixtures::PngChunkTypes(again),
            (std::vector<std::string>{"IHDR", "tEXt", "gAMA", "prVt", "IDAT", "zTXt", "IEND"}));
  EXPECT_EQ(ErrorOf(again), "");
}

TEST(PngCodec, EveryTruncationFailsCleanly) {
  const Bytes png = MakePng({.width = 9, .height = 7, .colorType = 6, .interlaced = true});
  // The longest cut lacks a single byte, so a file is refused even when only the end of its
  // closing chunk is missing. Any message will do here.
  for (std::size_t length = 0; length < png.size(); ++length)
    EXPECT_NE(ErrorOf(image_fixtures::Prefix(png, length)), "") << length;
}

TEST(PngCodec, CorruptImageDataIsAnError) {
  // A valid CRC over broken compressed data: only libpng's inflate can tell.
  const Bytes png = image_fixtures::ReplacePngChunk(MakePng({}), "IDAT", {0x78, 0x9C, 0xFF, 0xFF, 0xFF});
  // Only the start of the message is fixed, because the rest may depend on the libpng in use.
  EXPECT_EQ(ErrorOf(png).rfind("Invalid PNG file: ", 0), 0u) << ErrorOf(png);
}

TEST(PngCodec, EncodeRefusesPixelsThatDoNotFit) {
  imaging::PngImage image{.width = 4, .height = 4, .layout = PngPixelLayout::Rgb, .bitDepth = 8};
  // One byte short of the 48 that 4 x 4 RGB pixels need at depth 8.
  image.pixels.resize(4 * 4 * 3 - 1);
  EXPECT_THROW(imaging::EncodePng(image), win::VbError);
  // The right size is restored first, so that the depth of 4 is the only thing left to refuse. PNG
  // allows RGB at 8 and 16 bits only.
  image.pixels.resize(4 * 4 * 3);
  image.bitDepth = 4;
  EXPECT_THROW(imaging::EncodePng(image), win::VbError);
}

}  // namespace
