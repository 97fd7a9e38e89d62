/*
 * Checks that recolouring a BMP changes its colours and nothing else. Bitmaps are built from a
 * recipe, recoloured, and compared with the source through the layout that WalkBmp finds. For
 * palette images the comparison is byte by byte, for direct colour it is made on decoded pixels.
 * Damaged files must raise the invalid picture error.
 */
#include "colorizer/bmp_recolor.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "imaging/bmp_codec.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using image_fixtures::Bytes;
using test_support::VbErrorOf;

// Hue in degrees, then saturation and brightness as factors, all far from neutral so that an
// untouched colour shows up.
const ToneValues kTone{-100.0, 2.0, 1.1};

TEST(BmpRecolor, PaletteBitmapsChangeOnlyThePaletteColours) {
  // An OS/2 core header has three-byte entries and always the full palette.
  for (const auto& [headerSize, entries] : {std::pair{40, 6}, std::pair{12, 256}}) {
    image_fixtures::BmpSpec recipe;
    recipe.headerSize = headerSize;
    recipe.width = 7;
    recipe.height = 3;
    recipe.bitCount = 8;
    recipe.paletteEntries = entries;
    const Bytes source = image_fixtures::MakeBmp(recipe);
    const imaging::BmpLayout layout = imaging::WalkBmp(source);
    const ColorTransform transform(kTone);
    const Bytes result = RecolorBmp(source, transform);
    // The loops below index both files with the same offsets, so a difference in size has to stop
    // the test.
    ASSERT_EQ(result.size(), source.size());
    const auto entrySize = static_cast<std::size_t>(layout.paletteEntrySize);
    for (std::size_t i = 0; i < source.size(); ++i) {
      // True for the first three bytes of each palette entry. In a four-byte entry the remainder 3
      // is the spare byte, which must stay as it was, like the headers and the pixel indices.
      const bool colour = i >= layout.paletteOffset && i < layout.paletteOffset + layout.paletteEntries * entrySize &&
                          (i - layout.paletteOffset) % entrySize < 3;
      if (!colour) {
        ASSERT_EQ(result[i], source[i]) << "byte " << i << ", header " << headerSize;
      }
    }
    for (int e = 0; e < layout.paletteEntries; ++e) {
      const std::size_t at = layout.paletteOffset + static_cast<std::size_t>(e) * entrySize;
      // Entries are stored blue, green, red, so red is at offset 2.
      const Rgb8 want = transform.Map({source[at + 2], source[at + 1], source[at]});
      EXPECT_EQ((Rgb8{result[at + 2], result[at + 1], result[at]}), want) << e;
    }
  }
}

struct DirectCase {
  const char* name;
  int bitCount;
  std::uint32_t compression;
  std::vector<std::uint32_t> masks;
};

// Found by GoogleTest through the type's namespace, so that a failure shows the case's name and
// not its raw bytes.
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

class DirectBitmaps : public testing::TestWithParam<DirectCase> {};

TEST_P(DirectBitmaps, KeepTheirHeadersAndTakeRecolouredPixels) {
  const DirectCase& c = GetParam();
  image_fixtures::BmpSpec recipe;
  recipe.width = 5;
  recipe.height = 4;
  recipe.bitCount = c.bitCount;
  recipe.compression = c.compression;
  recipe.masks = c.masks;
  // The 108-byte header has a field for the alpha mask, which the 40-byte one lacks.
  if (!c.masks.empty()) recipe.headerSize = 108;
  const Bytes source = image_fixtures::MakeBmp(recipe);
  const imaging::BmpLayout layout = imaging::WalkBmp(source);
  const ColorTransform transform(kTone);
  const Bytes result = RecolorBmp(source, transform);
  ASSERT_EQ(result.size(), source.size());
  EXPECT_TRUE(
      std::equal(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(layout.pixelOffset), result.begin()));

  // The expected pixels are made the other way round: decoded first, then recoloured as
  // four-channel samples.
  std::vector<std::uint8_t> want = imaging::DecodeBmp(source, layout);
  transform.Apply(want, 4);
  const std::vector<std::uint8_t> got = imaging::DecodeBmp(result, imaging::WalkBmp(result));
  // A five-bit channel has 32 levels, about 255 / 31 = 8.2 apart, so storing a value can shift it
  // by nearly one such step.
  if (c.bitCount == 16) {
    // Five bits a channel: compare at the precision the file holds.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_LE(std::abs(int(got[i]) - int(want[i])), 8) << i;
  } else {
    EXPECT_EQ(got, want);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DirectBitmaps,
    testing::Values(DirectCase{"Rgb24", 24, 0, {}}, DirectCase{"Rgb32", 32, 0, {}},
                    DirectCase{"Bitfields32WithAlpha", 32, 3, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
                    DirectCase{"Rgb16", 16, 0, {}}),
    [](const testing::TestParamInfo<DirectCase>& param) { return std::string(param.param.name); });

TEST(BmpRecolor, RejectsDamagedFiles) {
  image_fixtures::BmpSpec badIndex;
  badIndex.bitCount = 8;
  badIndex.width = 4;
  badIndex.height = 1;
  badIndex.paletteEntries = 2;
  // The palette has entries 0 and 1 only, so the 7 points beyond it.
  badIndex.pixels = {0, 1, 7, 0};
  const Bytes good = image_fixtures::MakeBmp(image_fixtures::BmpSpec{});
  // The second file lacks its last three bytes, so its pixel data ends too early.
  for (const Bytes& bytes : {image_fixtures::MakeBmp(badIndex), image_fixtures::Prefix(good, good.size() - 3)})
    EXPECT_EQ(VbErrorOf([&] { RecolorBmp(bytes, ColorTransform(kTone)); }).number, win::vbErrInvalidPicture);
}

}  // namespace
}  // namespace colorizer
