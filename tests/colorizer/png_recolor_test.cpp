/*
 * Checks the two ways a PNG is recoloured. Palette images keep their bytes apart from the palette
 * chunk, so they are compared byte by byte with offsets from WalkPng. Grey and truecolour images
 * are decoded, recoloured and encoded again, so their bytes may differ and the comparison is made
 * on the samples DecodePng returns. Files with a broken structure or with pixels pointing outside
 * the palette must raise the picture error.
 */
#include "colorizer/png_recolor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstring>
#include <string>

#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "imaging/picture.h"
#include "imaging/png_codec.h"
#include "imaging/png_walker.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using image_fixtures::Bytes;
using test_support::VbErrorOf;

const ToneValues kTone{150.0, 1.5, 0.8};

TEST(PngRecolor, PalettePngsChangeOnlyTheirPalette) {
  // Four entries use up the whole range of 2-bit indices, 0 to 3, but leave most 8-bit values
  // invalid. At depth 2 a row of 9 pixels takes 18 bits, so its third byte is partly padding.
  for (const int bitDepth : {2, 8}) {
    image_fixtures::PngSpec recipe;
    recipe.width = 9;
    recipe.height = 4;
    recipe.colorType = imaging::kPngPalette;
    recipe.bitDepth = bitDepth;
    recipe.paletteEntries = 4;
    recipe.transparentEntries = 2;
    recipe.text = true;
    const Bytes source = image_fixtures::MakePng(recipe);
    const ColorTransform transform(kTone);
    const Bytes result = RecolorPng(source, transform);
    // The palette is replaced in place, so offsets found in the source hold for the result too.
    ASSERT_EQ(result.size(), source.size());

    const imaging::PngLayout layout = imaging::WalkPng(source);
    const imaging::PngChunk& palette = layout.chunks[static_cast<std::size_t>(layout.palette)];
    imaging::WalkPng(result);  // every CRC right
    for (std::size_t i = 0; i < source.size(); ++i) {
      // The skipped range runs to the end of the chunk and so includes its CRC, which covers the
      // palette data and has to change with it.
      if (i >= palette.DataOffset() && i < palette.End()) continue;
      ASSERT_EQ(result[i], source[i]) << "byte " << i << " at depth " << bitDepth;
    }
    for (int e = 0; e < layout.paletteEntries; ++e) {
      // Three bytes an entry: entry 2 starts 6 bytes into the chunk's data.
      const std::size_t at = palette.DataOffset() + static_cast<std::size_t>(e) * 3;
      EXPECT_EQ((Rgb8{result[at], result[at + 1], result[at + 2]}),
                transform.Map({source[at], source[at + 1], source[at + 2]}));
    }
  }
}

TEST(PngRecolor, PaletteIndicesOutsideThePaletteAreRefused) {
  image_fixtures::PngSpec recipe;
  recipe.width = 4;
  recipe.height = 1;
  recipe.colorType = imaging::kPngPalette;
  recipe.bitDepth = 8;
  recipe.paletteEntries = 4;
  // Indices 0 to 3 are valid for four entries, so the third pixel, 9, is the offending one. The
  // file's structure is otherwise sound, so the pixels have to be decoded to notice it.
  recipe.rows = {0, 1, 9, 2};
  EXPECT_EQ(VbErrorOf([&] { RecolorPng(image_fixtures::MakePng(recipe), ColorTransform(kTone)); }).number,
            win::vbErrInvalidPicture);
}

struct PixelCase {
  const char* name;
  int colorType;
  int bitDepth;
  bool interlaced;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

// Runs once for each PixelCase, whose name also becomes the suffix of the test's name and so must
// be made of letters, digits or underscores.
class PngPixels : public testing::TestWithParam<PixelCase> {};

// Grey and truecolour PNGs come back in their own layout and depth, their samples recoloured
// exactly as the colour arithmetic says and alpha untouched, the text chunk kept.
TEST_P(PngPixels, AreRecolouredInTheirOwnLayout) {
  const PixelCase& c = GetParam();
  image_fixtures::PngSpec recipe;
  recipe.width = 11;
  recipe.height = 9;
  recipe.colorType = c.colorType;
  recipe.bitDepth = c.bitDepth;
  recipe.interlaced = c.interlaced;
  recipe.text = true;
  const Bytes source = image_fixtures::MakePng(recipe);
  const ColorTransform transform(kTone);
  const Bytes result = RecolorPng(source, transform);

  const imaging::PngImage before = imaging::DecodePng(source);
  const imaging::PngImage after = imaging::DecodePng(result);
  EXPECT_EQ(after.layout, before.layout);
  EXPECT_EQ(after.bitDepth, before.bitDepth);
  // Holds for the interlaced source as well: its pixels survive, its interlacing does not.
  EXPECT_FALSE(imaging::WalkPng(result).interlaced);
  const std::vector<std::string> chunks = image_fixtures::PngChunkTypes(result);
  EXPECT_NE(std::find(chunks.begin(), chunks.end(), "tEXt"), chunks.end());

  const int channels = imaging::SamplesPerPixel(before.layout);
  if (before.bitDepth == 16) {
    // The decoded pixels are a byte vector, so a 16-bit sample takes two bytes and the count is
    // halved. Copying with memcpy into real 16-bit vectors avoids reading bytes through a pointer
    // of the wrong type or alignment.
    std::vector<std::uint16_t> want(before.pixels.size() / 2), got(after.pixels.size() / 2);
    std::memcpy(want.data(), before.pixels.data(), before.pixels.size());
    std::memcpy(got.data(), after.pixels.data(), after.pixels.size());
    // The channel count tells Apply where a pixel begins and whether it carries alpha: 4 for RGB
    // with alpha, 1 for plain grey.
    transform.Apply(std::span<std::uint16_t>(want), channels);
    EXPECT_EQ(got, want);
  } else {
    std::vector<std::uint8_t> want = before.pixels;
    transform.Apply(std::span<std::uint8_t>(want), channels);
    EXPECT_EQ(after.pixels, want);
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PngPixels,
                         testing::Values(PixelCase{"Rgb8", imaging::kPngRgb, 8, false},
                                         PixelCase{"Rgba8", imaging::kPngRgbAlpha, 8, false},
                                         PixelCase{"Rgb16", imaging::kPngRgb, 16, false},
                                         PixelCase{"Rgba16", imaging::kPngRgbAlpha, 16, false},
                                         PixelCase{"Grey8", imaging::kPngGrey, 8, false},
                                         PixelCase{"GreyAlpha8", imaging::kPngGreyAlpha, 8, false},
                                         PixelCase{"Grey16", imaging::kPngGrey, 16, false},
                                         PixelCase{"InterlacedRgb8", imaging::kPngRgb, 8, true}),
                         [](const testing::TestParamInfo<PixelCase>& param) { return std::string(param.param.name); });

TEST(PngRecolor, RejectsDamagedFiles) {
  const Bytes good = image_fixtures::MakePng(image_fixtures::PngSpec{});
  Bytes badCrc = good;
  // The signature, chunk length and type take 16 bytes and the width 4 more, so byte 20 is the
  // first of the height. Changing it leaves the stored CRC wrong.
  badCrc[20] ^= 0x40;  // inside IHDR
  // The closing IEND chunk is 12 bytes long, so cutting 20 removes it and also the last 8 bytes of
  // the chunk before.
  for (const Bytes& bytes : {image_fixtures::Prefix(good, good.size() - 20), badCrc})
    EXPECT_EQ(VbErrorOf([&] { RecolorPng(bytes, ColorTransform(kTone)); }).number, win::vbErrInvalidPicture);
}

}  // namespace
}  // namespace colorizer
