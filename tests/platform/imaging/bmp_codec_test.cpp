/*
 * Tests the BMP reader in three steps: WalkBmp checks a file and returns its layout, DecodeBmp
 * turns the pixels into RGBA with the top row first, and ReplaceBmpColors writes colours back in
 * place. The files come from MakeBmp, which builds them from a recipe, so expected offsets and
 * colours follow from the recipe's numbers. Broken files are made by patching or cutting good ones
 * and are matched by the exact error text. A layout belongs to the bytes it was walked from and is
 * passed along with them to the later calls.
 */
#include "imaging/bmp_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::BmpSpec;
using image_fixtures::Bytes;
using image_fixtures::MakeBmp;

// Gives an empty string when the walk succeeds, so a test can also use it to show that a file is
// accepted. Pixels are not decoded here: whatever is reported was found by the walk alone.
std::string ErrorOf(const Bytes& bytes) {
  return image_fixtures::ImageErrorOf([&] { imaging::WalkBmp(bytes); });
}

// The R, G, B of palette entry i in the fixture, opaque.
Bytes Entry(int i) {
  // Salt 0 is the one MakeBmp uses for its palette. Entry 1, for example, is 37, 176, 59, 255, the
  // last two colours being reduced modulo 256.
  return {image_fixtures::TableByte(i, 0, 0), image_fixtures::TableByte(i, 1, 0), image_fixtures::TableByte(i, 2, 0),
          255};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One file recipe with the pixels it must decode to. The name also becomes part of the test's
// name, so it has to be unique in the list and made of letters and digits.
struct Variant {
  const char* name;
  BmpSpec recipe;
  Bytes rgba;  // the expected pixels, top row first
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of a dump of the
// struct's bytes.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class BmpVariants : public testing::TestWithParam<Variant> {};

TEST_P(BmpVariants, DecodeGivesTheStoredColours) {
  const Variant& v = GetParam();
  const Bytes bmp = MakeBmp(v.recipe);
  const imaging::BmpLayout layout = imaging::WalkBmp(bmp);
  EXPECT_EQ(layout.width, v.recipe.width);
  EXPECT_EQ(layout.height, v.recipe.height);
  EXPECT_EQ(layout.topDown, v.recipe.topDown);
  EXPECT_EQ(layout.bitCount, v.recipe.bitCount);
  EXPECT_EQ(layout.headerSize, static_cast<std::size_t>(v.recipe.headerSize));
  EXPECT_EQ(imaging::DecodeBmp(bmp, layout), v.rgba);
}

// Stored colours are blue first and rows fill up to four bytes, hence the two zeros after each
// pair of 24-bit pixels. In Rgb16Is555 the bytes 0x10, 0x42 form 0x4210, which is 16 in each 5-bit
// channel, and 16 of 31 scales to 132. In the 565 case 0x0020 is green 1 of 63, which scales to 4.
// Palette indices are packed from the high bits down: 0x12, 0x30 gives 1, 2, 3 and a nibble of
// padding. An alpha mask counts only if some pixel has a nonzero alpha; otherwise the image is
// opaque.
std::vector<Variant> Variants() {
  // Two rows of two pixels unless said otherwise; bottom-up files store the bottom row first.
  return {
      {"Rgb24BottomUp",
       {.width = 2, .height = 2, .pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
       {9, 8, 7, 255, 12, 11, 10, 255, 3, 2, 1, 255, 6, 5, 4, 255}},
      {"Rgb24TopDown",
       {.width = 2, .height = 2, .topDown = true, .pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}},
       {3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}},
      {"Rgb32IgnoresItsFourthByte",
       {.width = 2, .height = 1, .bitCount = 32, .pixels = {1, 2, 3, 99, 4, 5, 6, 0}},
       {3, 2, 1, 255, 6, 5, 4, 255}},
      {"Bitfields32WithAlpha",
       {.headerSize = 124,
        .width = 2,
        .height = 1,
        .bitCount = 32,
        .compression = 3,
        .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        .pixels = {1, 2, 3, 128, 4, 5, 6, 0}},
       {3, 2, 1, 128, 6, 5, 4, 0}},
      {"Bitfields32WithAlphaAllZeroIsOpaque",
       {.headerSize = 108,
        .width = 2,
        .height = 1,
        .bitCount = 32,
        .compression = 3,
        .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
        .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {3, 2, 1, 255, 6, 5, 4, 255}},
      {"Bitfields32Reordered",
       {.headerSize = 56,
        .width = 1,
        .height = 1,
        .bitCount = 32,
        .compression = 3,
        .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
        .pixels = {10, 20, 30, 40}},
       {10, 20, 30, 255}},
      {"Rgb16Is555",
       {.width = 4, .height = 1, .bitCount = 16, .pixels = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}},
       {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 132, 132, 132, 255}},
      {"Bitfields16Is565MasksAfterHeader",
       {.width = 2,
        .height = 1,
        .bitCount = 16,
        .compression = 3,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = {0xE0, 0x07, 0x20, 0x00}},
       {0, 255, 0, 255, 0, 4, 0, 255}},
      {"Bitfields16InV2Header",
       {.headerSize = 52,
        .width = 1,
        .height = 1,
        .bitCount = 16,
        .compression = 3,
        .masks = {0xF800, 0x07E0, 0x001F},
        .pixels = {0x00, 0xF8, 0, 0}},
       {255, 0, 0, 255}},
      {"Palette8",
       {.width = 3, .height = 1, .bitCount = 8, .paletteEntries = 3, .pixels = {2, 0, 1, 0}},
       Concat({Entry(2), Entry(0), Entry(1)})},
      {"Palette4OddWidth",
       {.width = 3, .height = 2, .bitCount = 4, .paletteEntries = 16, .pixels = {0x12, 0x30, 0, 0, 0xFE, 0xD0, 0, 0}},
       Concat({Entry(15), Entry(14), Entry(13), Entry(1), Entry(2), Entry(3)})},
      {"Palette1NineWide",
       {.width = 9, .height = 1, .bitCount = 1, .paletteEntries = 2, .pixels = {0b10100000, 0b10000000, 0, 0}},
       Concat({Entry(1), Entry(0), Entry(1), Entry(0), Entry(0), Entry(0), Entry(0), Entry(0), Entry(1)})},
      {"CoreHeader24",
       {.headerSize = 12, .width = 1, .height = 2, .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {6, 5, 4, 255, 3, 2, 1, 255}},
      {"CoreHeaderPalette8",
       {.headerSize = 12, .width = 2, .height = 1, .bitCount = 8, .paletteEntries = 256, .pixels = {200, 7, 0, 0}},
       Concat({Entry(200), Entry(7)})},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, BmpVariants, testing::ValuesIn(Variants()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(BmpCodec, PaletteIsWhereTheLayoutSays) {
  const Bytes bmp = MakeBmp({.width = 4, .height = 4, .bitCount = 8, .paletteEntries = 5});
  const imaging::BmpLayout layout = imaging::WalkBmp(bmp);
  EXPECT_EQ(layout.paletteEntries, 5);
  EXPECT_EQ(layout.paletteEntrySize, 4);
  // 14 bytes of file header and 40 of info header come before the palette.
  EXPECT_EQ(layout.paletteOffset, 54u);
  for (int i = 0; i < 5; ++i) {
    // An entry is stored as blue, green, red and a zero byte, so channel 2 of the fixture is at +0
    // and channel 0 at +2.
    EXPECT_EQ(bmp[layout.paletteOffset + i * 4], image_fixtures::TableByte(i, 2, 0));  // blue first
    EXPECT_EQ(bmp[layout.paletteOffset + i * 4 + 2], image_fixtures::TableByte(i, 0, 0));
  }
  // Five entries of four bytes push the pixels to 74.
  EXPECT_EQ(layout.pixelOffset, 54u + 20);
  // Four pixels of 8 bits fill exactly 32 bits, so the row has no padding.
  EXPECT_EQ(layout.stride, 4u);
}

TEST(BmpCodec, ReplacingColoursWithTheDecodedOnesChangesNoByte) {
  // The recipes give no pixels, so MakeBmp fills whole rows, padding included, with a pattern.
  // Five pixels of 24 bits take 15 bytes of a 16-byte row, and that last byte has to survive too.
  // The 10-bit masks are the hard case: 1024 levels are decoded to 256, so computing each sample
  // anew from its 8-bit colour could not restore every stored value.
  const BmpSpec recipes[] = {
      {.width = 5, .height = 3, .bitCount = 24},
      {.width = 5, .height = 3, .topDown = true, .bitCount = 32},
      {.width = 5, .height = 3, .bitCount = 16},
      {.width = 5, .height = 3, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}},
      {.headerSize = 124,
       .width = 5,
       .height = 3,
       .bitCount = 32,
       .compression = 3,
       .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}},
  };
  for (const BmpSpec& recipe : recipes) {
    const Bytes bmp = MakeBmp(recipe);
    const imaging::BmpLayout layout = imaging::WalkBmp(bmp);
    // The copy is recoloured and the untouched original stays as the reference.
    Bytes copy = bmp;
    imaging::ReplaceBmpColors(copy, layout, imaging::DecodeBmp(bmp, layout));
    EXPECT_EQ(copy, bmp) << recipe.bitCount << " bits, compression " << recipe.compression;
  }
}

TEST(BmpCodec, ReplacedColoursReadBackAndOtherBitsStay) {
  // 32 bits with the fourth byte used: it must survive a recolouring.
  Bytes bmp = MakeBmp({.width = 2, .height = 1, .bitCount = 32, .pixels = {1, 2, 3, 0xAA, 4, 5, 6, 0x55}});
  const imaging::BmpLayout layout = imaging::WalkBmp(bmp);
  // The alpha of the given colours is 0 but reads back as 255: this format has no alpha mask, so
  // the value is neither stored nor written to the fourth byte.
  imaging::ReplaceBmpColors(bmp, layout, Bytes{10, 20, 30, 0, 40, 50, 60, 0});
  EXPECT_EQ(imaging::DecodeBmp(bmp, layout), (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));
  EXPECT_EQ(bmp[layout.pixelOffset + 3], 0xAA);
  EXPECT_EQ(bmp[layout.pixelOffset + 7], 0x55);

  // 16 bits 565: the nearest representable colour.
  Bytes bmp16 = MakeBmp({.width = 1, .height = 1, .bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}});
  const imaging::BmpLayout layout16 = imaging::WalkBmp(bmp16);
  // Red 255 becomes 31 of 31. Green 128 is nearest to 32 of 63, which reads back as 130, and blue
  // 3 is nearest to 0 of 31.
  imaging::ReplaceBmpColors(bmp16, layout16, Bytes{255, 128, 3, 255});
  EXPECT_EQ(imaging::DecodeBmp(bmp16, layout16), (Bytes{255, 130, 0, 255}));
}

TEST(BmpCodec, ReplacingColoursOfAPaletteBitmapIsRefused) {
  Bytes bmp = MakeBmp({.width = 2, .height = 2, .bitCount = 8, .paletteEntries = 4});
  const imaging::BmpLayout layout = imaging::WalkBmp(bmp);
  // 16 bytes are exactly the RGBA of 2 x 2 pixels, so the refusal is due to the palette and not to
  // a wrong length.
  EXPECT_THROW(imaging::ReplaceBmpColors(bmp, layout, Bytes(16, 0)), win::VbError);
}

// A complete broken file and the exact description that walking it must raise.
struct Rejection {
  const char* name;
  Bytes bmp;
  const char* description;
};

void PrintTo(const Rejection& r, std::ostream* os) { *os << r.name; }

class BmpRejects : public testing::TestWithParam<Rejection> {};

TEST_P(BmpRejects, WithItsDescription) { EXPECT_EQ(ErrorOf(GetParam().bmp), GetParam().description); }

// Takes the file by value, so one good file can serve many cases. It overwrites and never grows
// the file: the offset plus the number of values must stay within it.
Bytes Patched(Bytes bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
  for (std::uint8_t v : values) bytes[at++] = v;
  return bytes;
}

// The patched offsets are those of the 14-byte file header and the info header behind it: 10 is
// the pixel offset, 14 the header size, 18 the width, 22 the height and 46 the palette count.
// Numbers are little-endian, so 0x20, 0x4E is 20000. Among the masks, 0x0FE0 shares bit 11 with
// 0xF800, and 0x0500 has bits 8 and 10 without 9. The most negative height has no positive 32-bit
// counterpart, so its size must be computed in a wider or unsigned type.
std::vector<Rejection> Rejections() {
  const Bytes rgb = MakeBmp({});
  const Bytes palette = MakeBmp({.width = 4, .height = 2, .bitCount = 4, .paletteEntries = 3});
  return {
      {"Signature", Patched(rgb, 0, {'B', 'A'}), "Not a BMP file"},
      {"Rle8", MakeBmp({.bitCount = 8, .compression = 1, .paletteEntries = 2}),
       "Compressed BMP files are not supported"},
      {"Rle4", MakeBmp({.bitCount = 4, .compression = 2, .paletteEntries = 2}),
       "Compressed BMP files are not supported"},
      {"EmbeddedJpeg", MakeBmp({.compression = 4}), "Compressed BMP files are not supported"},
      {"HeaderSize", Patched(rgb, 14, {64}), "Unsupported BMP header of 64 bytes"},
      {"BitDepth", MakeBmp({.bitCount = 2, .paletteEntries = 4}), "Unsupported BMP bit depth 2"},
      {"BitfieldsAt24", MakeBmp({.compression = 3, .masks = {0xFF0000, 0xFF00, 0xFF}}), "Invalid BMP colour masks"},
      {"OverlappingMasks", MakeBmp({.bitCount = 16, .compression = 3, .masks = {0xF800, 0x0FE0, 0x001F}}),
       "Invalid BMP colour masks"},
      {"GappedMask", MakeBmp({.bitCount = 16, .compression = 3, .masks = {0xF000, 0x0500, 0x001F}}),
       "Invalid BMP colour masks"},
      {"MaskBeyondDepth", MakeBmp({.bitCount = 16, .compression = 3, .masks = {0xF0000, 0x07E0, 0x001F}}),
       "Invalid BMP colour masks"},
      {"NegativeWidth", Patched(rgb, 18, {0xFF, 0xFF, 0xFF, 0xFF}), "Invalid BMP width"},
      {"TooLarge", Patched(rgb, 18, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}),
       "BMP image too large (65535 x 65535 pixels)"},
      {"TooManyPixels", Patched(rgb, 18, {0x20, 0x4E, 0, 0, 0x20, 0x4E, 0, 0}),
       "BMP image too large (20000 x 20000 pixels)"},
      {"MostNegativeHeight", Patched(rgb, 22, {0, 0, 0, 0x80}), "BMP image too large (3 x 2147483648 pixels)"},
      {"ZeroHeight", Patched(rgb, 22, {0, 0, 0, 0}), "BMP image without pixels (3 x 0 pixels)"},
      {"PaletteTooLarge", Patched(palette, 46, {17}), "BMP palette larger than its bit depth allows"},
      {"IndexOutOfPalette",
       MakeBmp({.width = 3, .height = 1, .bitCount = 4, .paletteEntries = 3, .pixels = {0x12, 0x30, 0, 0}}),
       "BMP palette index out of range"},
      {"PixelsOverlapHeaders", Patched(rgb, 10, {40}), "BMP pixel data overlaps its headers"},
  };
}

INSTANTIATE_TEST_SUITE_P(Cases, BmpRejects, testing::ValuesIn(Rejections()),
                         [](const auto& test) { return std::string(test.param.name); });

// The pixels are 1, 2 and 0. The two 0xFF bytes that fill the row to four bytes must be passed
// over as well.
TEST(BmpCodec, PaddingBitsAreNotCheckedAsIndices) {
  // Width 3 at 4 bits leaves a nibble of padding, here 0xF, beyond a 3-entry palette.
  EXPECT_EQ(ErrorOf(MakeBmp(
                {.width = 3, .height = 1, .bitCount = 4, .paletteEntries = 3, .pixels = {0x12, 0x0F, 0xFF, 0xFF}})),
            "");
}

TEST(BmpCodec, EveryTruncationIsReported) {
  // One recipe has a palette and the other a long header with masks inside, so the cuts fall in
  // both kinds of table.
  for (const BmpSpec& recipe :
       {BmpSpec{.width = 5, .height = 3, .bitCount = 8, .paletteEntries = 7}, BmpSpec{.headerSize = 124,
                                                                              .width = 3,
                                                                              .height = 2,
                                                                              .bitCount = 32,
                                                                              .compression = 3,
                                                                              .masks = {0xFF0000, 0xFF00, 0xFF, 0}}}) {
    const Bytes bmp = MakeBmp(recipe);
    // The whole file is left out, so each length must fail. Below two bytes the signature itself
    // is incomplete, which gives the other message. In the 8-bit recipe a row has three bytes of
    // padding, and a file lacking just those is still truncated.
    for (std::size_t length = 0; length < bmp.size(); ++length)
      EXPECT_EQ(ErrorOf(image_fixtures::Prefix(bmp, length)), length < 2 ? "Not a BMP file" : "Truncated BMP file")
          << length;
  }
}

}  // namespace
