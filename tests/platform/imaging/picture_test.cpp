/*
 * Loads small generated GIF, JPEG, PNG and BMP files through LoadPicture and checks the format,
 * sizes and RGBA pixels of the resulting Picture. Pixel picks one pixel out of the result and
 * GlobalEntry gives the colour the fixtures put in a table, so most pixel checks compare those
 * two. Some tests patch bytes of a finished GIF to reach states the fixture is not asked for
 * directly. Bad input must give one and the same error, which ErrorOf captures and kInvalidPicture
 * holds.
 */
#include "imaging/picture.h"

#include <gtest/gtest.h>

#include <string>

#include "image_fixtures.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::GifFrameSpec;
using image_fixtures::GifSpec;
using image_fixtures::MakeGif;
using imaging::ImageFormat;

// What LoadPicture raises for the bytes.
test_support::RaisedError ErrorOf(const Bytes& bytes) {
  // When nothing is raised the result equals a default RaisedError, which the truncation test uses
  // to confirm that a file is good.
  return test_support::VbErrorOf([&] { imaging::LoadPicture(bytes); });
}

// Number and text are compared together, so a different message under the same number also fails.
const test_support::RaisedError kInvalidPicture{481, "Invalid picture"};

// Four bytes per pixel, rows without padding: (3, 2) in a picture 5 wide starts at (2 * 5 + 3) * 4
// = 52. There is no range check, so x and y must lie inside the picture.
Bytes Pixel(const imaging::Picture& p, int x, int y) {
  const auto at = p.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * p.width + x) * 4;
  return Bytes(at, at + 4);
}

// The last argument of 0 to TableByte selects the global table's colours; the local table test
// below passes 1 instead. PNG palettes made by the fixture use the same colours.
Bytes GlobalEntry(int i, std::uint8_t alpha = 255) {
  return {image_fixtures::TableByte(i, 0, 0), image_fixtures::TableByte(i, 1, 0), image_fixtures::TableByte(i, 2, 0),
          alpha};
}

TEST(Picture, HimetricIsPixelsAt96DotsPerInchRounded) {
  // An inch is 2540 himetric units, so the result is pixels * 2540 / 96 to the nearest whole
  // number: 1 gives 26.46 and so 26, 100 gives 2645.83 and so 2646, 65535 gives 1733946.875 and so
  // 1733947.
  const std::pair<int, int> cases[] = {{0, 0},      {1, 26},      {3, 79},         {96, 2540},
                                       {100, 2646}, {640, 16933}, {65535, 1733947}};
  for (auto [pixels, himetric] : cases) EXPECT_EQ(imaging::PixelsToHimetric(pixels), himetric) << pixels;
}

TEST(Picture, SizesOfEveryFormat) {
  const struct {
    const char* name;
    Bytes bytes;
    ImageFormat format;
    int width, height;
  } cases[] = {
      {"gif", MakeGif({.width = 30, .height = 20, .frames = {GifFrameSpec{.width = 30, .height = 20}}}),
       ImageFormat::Gif, 30, 20},
      {"jpeg", image_fixtures::MakeJpeg({.width = 33, .height = 17}), ImageFormat::Jpeg, 33, 17},
      {"png", image_fixtures::MakePng({.width = 7, .height = 96}), ImageFormat::Png, 7, 96},
      {"bmp", image_fixtures::MakeBmp({.width = 9, .height = 4}), ImageFormat::Bmp, 9, 4},
  };
  for (const auto& c : cases) {
    const imaging::Picture picture = imaging::LoadPicture(c.bytes);
    EXPECT_EQ(picture.format, c.format) << c.name;
    EXPECT_EQ(picture.width, c.width) << c.name;
    EXPECT_EQ(picture.height, c.height) << c.name;
    EXPECT_EQ(picture.widthHimetric, imaging::PixelsToHimetric(c.width)) << c.name;
    EXPECT_EQ(picture.heightHimetric, imaging::PixelsToHimetric(c.height)) << c.name;
    // Four bytes per pixel whatever the source format, so the 33 x 17 JPEG gives 2244.
    EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.width) * c.height * 4) << c.name;
  }
}

TEST(Picture, GifFirstFrameOnItsScreenWithTransparency) {
  // A 3 x 2 frame at (1, 1) of a 5 x 4 screen, index 2 transparent; a second frame is ignored.
  const Bytes gif = MakeGif(
      {.width = 5,
       .height = 4,
       .frames = {
           GifFrameSpec{
               .left = 1, .top = 1, .width = 3, .height = 2, .transparentIndex = 2, .indices = {0, 1, 2, 3, 2, 1}},
           GifFrameSpec{.width = 5, .height = 4}}});
  const imaging::Picture p = imaging::LoadPicture(gif);
  // Pixel computes its offsets from the width, so a wrong size has to stop the test before pixels
  // are read.
  ASSERT_EQ(p.width, 5);
  ASSERT_EQ(p.height, 4);
  // Clear means zero in the colour bytes too, not only in alpha.
  const Bytes clear{0, 0, 0, 0};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(Pixel(p, x, 0), clear) << x;
  EXPECT_EQ(Pixel(p, 0, 1), clear);
  // A screen pixel (x, y) inside the frame takes entry (y - 1) * 3 + (x - 1) of the index list. So
  // (1, 2) is entry 3, which holds index 3, while (3, 1) and (2, 2) are entries 2 and 4, which
  // both hold the transparent index 2.
  EXPECT_EQ(Pixel(p, 1, 1), GlobalEntry(0));
  EXPECT_EQ(Pixel(p, 2, 1), GlobalEntry(1));
  EXPECT_EQ(Pixel(p, 3, 1), clear);
  EXPECT_EQ(Pixel(p, 1, 2), GlobalEntry(3));
  EXPECT_EQ(Pixel(p, 2, 2), clear);
  EXPECT_EQ(Pixel(p, 3, 2), GlobalEntry(1));
  // Outside the first frame but inside the second, which covers the whole screen, so this pixel
  // would be coloured if the second frame were drawn.
  EXPECT_EQ(Pixel(p, 4, 3), clear);
}

TEST(Picture, InterlacedGifShowsLikeItsProgressiveTwin) {
  Bytes indices;
  // For column x and row y this comes to (5x + 4y) mod 16, so a row shown one to three lines from
  // its place changes the picture. Interlacing stores the 13 rows in the order 0, 8, 4, 12, 2, 6,
  // 10 and then the odd ones.
  for (int i = 0; i < 7 * 13; ++i) indices.push_back(static_cast<std::uint8_t>((i * 5 + i / 7) % 16));
  auto make = [&](bool interlaced) {
    return MakeGif({.width = 7,
                    .height = 13,
                    .globalEntries = 16,
                    .frames = {GifFrameSpec{.width = 7, .height = 13, .interlaced = interlaced, .indices = indices}}});
  };
  const imaging::Picture plain = imaging::LoadPicture(make(false));
  const imaging::Picture interlaced = imaging::LoadPicture(make(true));
  EXPECT_EQ(interlaced.rgba, plain.rgba);
  // Ties the plain picture to the source as well, since the two could agree and both be wrong.
  // Entry 38 is (190 + 5) mod 16 = 3.
  EXPECT_EQ(Pixel(plain, 3, 5), GlobalEntry(indices[5 * 7 + 3]));
}

TEST(Picture, GifLocalTableAndIndicesBeyondTheTable) {
  const Bytes local =
      MakeGif({.frames = {GifFrameSpec{.width = 2, .height = 1, .localEntries = 2, .indices = {1, 0}}}});
  const imaging::Picture p = imaging::LoadPicture(local);
  // Index 1 comes first in the data, and the final 1 in each call asks for the local table's
  // colours, so taking the global table would fail here.
  EXPECT_EQ(Pixel(p, 0, 0), (Bytes{image_fixtures::TableByte(1, 0, 1), image_fixtures::TableByte(1, 1, 1),
                                   image_fixtures::TableByte(1, 2, 1), 255}));

  // A 4-entry table shrunk to 2 after encoding: indices 2 and 3 point past it.
  Bytes shrunk = MakeGif({.frames = {GifFrameSpec{.width = 4, .height = 1, .indices = {0, 1, 2, 3}}}});
  // Byte 10 holds the screen's flags, and its low three bits n give a table of 2^(n+1) entries, so
  // clearing them declares two.
  shrunk[10] = static_cast<std::uint8_t>(shrunk[10] & ~0x07);
  // The table starts at byte 13, after 6 bytes of signature and 7 of screen descriptor. Entries 2
  // and 3 therefore fill bytes 19 to 24, and they have to go so that the frame follows the
  // shortened table directly.
  shrunk.erase(shrunk.begin() + 19, shrunk.begin() + 25);
  const imaging::Picture q = imaging::LoadPicture(shrunk);
  EXPECT_EQ(Pixel(q, 1, 0), GlobalEntry(1));
  // An index past the table gives a clear pixel and does not make the file invalid.
  EXPECT_EQ(Pixel(q, 2, 0), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Pixel(q, 3, 0), (Bytes{0, 0, 0, 0}));
}

TEST(Picture, GifWithoutLogicalScreenTakesTheFrameSize) {
  Bytes gif = MakeGif({.width = 6, .height = 3, .frames = {GifFrameSpec{.left = 2, .width = 4, .height = 3}}});
  // Bytes 6 to 9 are the logical screen's width and height. With both zero the size must come from
  // the frame, its offset included: 2 + 4 = 6 wide and 3 high.
  for (std::size_t i = 6; i < 10; ++i) gif[i] = 0;
  const imaging::Picture p = imaging::LoadPicture(gif);
  EXPECT_EQ(p.width, 6);
  EXPECT_EQ(p.height, 3);
}

TEST(Picture, GreyJpegBecomesGreyRgb) {
  const imaging::Picture p = imaging::LoadPicture(image_fixtures::MakeJpeg({.width = 8, .height = 8, .components = 1}));
  // ASSERT stops at the first bad pixel, which keeps one fault from being reported for each of the
  // 64.
  for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
    ASSERT_EQ(p.rgba[i], p.rgba[i + 1]);
    ASSERT_EQ(p.rgba[i], p.rgba[i + 2]);
    ASSERT_EQ(p.rgba[i + 3], 255);
  }
}

TEST(Picture, PngAlphaAndSixteenBitsBecomeEightBitRgba) {
  // 16-bit grey + alpha: grey 0x8080, alpha 0xFFFF; grey 0x0000, alpha 0x0101.
  const Bytes png = image_fixtures::MakePng(
      {.width = 2, .height = 1, .colorType = 4, .bitDepth = 16, .rows = {0x80, 0x80, 0xFF, 0xFF, 0, 0, 1, 1}});
  const imaging::Picture p = imaging::LoadPicture(png);
  // Both bytes of each sample are equal, so the 8-bit value is exact whether the low byte is
  // dropped or the value is divided by 257: 0x8080 gives 128 and 0x0101 gives 1.
  EXPECT_EQ(Pixel(p, 0, 0), (Bytes{128, 128, 128, 255}));
  EXPECT_EQ(Pixel(p, 1, 0), (Bytes{0, 0, 0, 1}));
  const Bytes palette = image_fixtures::MakePng({.width = 2,
                                                 .height = 1,
                                                 .colorType = 3,
                                                 .bitDepth = 8,
                                                 .paletteEntries = 3,
                                                 .transparentEntries = 1,
                                                 .rows = {0, 2}});
  const imaging::Picture q = imaging::LoadPicture(palette);
  // A transparent palette entry keeps its colour and only gets alpha 0, unlike a transparent GIF
  // pixel, which is zero throughout. Entry 2 lies beyond the single transparency value and so is
  // opaque.
  EXPECT_EQ(Pixel(q, 0, 0), GlobalEntry(0, 0));
  EXPECT_EQ(Pixel(q, 1, 0), GlobalEntry(2));
}

TEST(Picture, RejectsEveryBadFileAsInvalidPicture) {
  const Bytes cmyk = image_fixtures::MakeJpeg({.components = 4});
  Bytes gifBadTransparency = MakeGif({.frames = {GifFrameSpec{.transparentIndex = 3}}});
  // The graphic control starts at byte 25, after 13 bytes of header and a table of four 3-byte
  // entries, and its index is 6 bytes in. Index 9 does not exist in that table. Asking for
  // transparency above is what puts this block in the file.
  gifBadTransparency[25 + 6] = 9;  // the transparency index of the graphic control
  // Besides input that is no picture at all, the list holds well-formed files of kinds that are
  // refused: a JPEG with four components and a BMP with run-length compression.
  const Bytes cases[] = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      cmyk,
      gifBadTransparency,
      image_fixtures::MakeBmp({.bitCount = 8, .compression = 1, .paletteEntries = 2}),
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(ErrorOf(bytes), kInvalidPicture) << bytes.size();
}

TEST(Picture, EveryTruncationOfEveryFormatIsInvalidPicture) {
  const Bytes files[] = {
      MakeGif({.width = 9,
               .height = 9,
               .comments = {"x"},
               .frames = {GifFrameSpec{.width = 9, .height = 9, .interlaced = true, .transparentIndex = 1}}}),
      image_fixtures::MakeJpeg({.width = 16, .height = 16, .progressive = true}),
      image_fixtures::MakePng({.width = 6,
                               .height = 6,
                               .colorType = 3,
                               .bitDepth = 4,
                               .interlaced = true,
                               .paletteEntries = 9,
                               .transparentEntries = 2}),
      image_fixtures::MakeBmp({.width = 5, .height = 3, .bitCount = 4, .paletteEntries = 9}),
  };
  for (const Bytes& file : files) {
    // The whole file has to load first, otherwise the failures below would say nothing about the
    // cut.
    ASSERT_EQ(ErrorOf(file), test_support::RaisedError{});
    // A JPEG cut just before its end-of-image marker may still give every row; a GIF that lacks
    // only its trailer is whole.
    const ImageFormat format = imaging::DetectFormat(file);
    // The end-of-image marker takes 2 bytes and the GIF trailer 1. As the loop stops below this
    // value, the longest cut tried is 3 bytes short for a JPEG, 2 for a GIF and 1 for the others.
    const std::size_t last = format == ImageFormat::Jpeg  ? file.size() - 2
                             : format == ImageFormat::Gif ? file.size() - 1
                                                          : file.size();
    for (std::size_t length = 0; length < last; ++length)
      EXPECT_EQ(ErrorOf(image_fixtures::Prefix(file, length)), kInvalidPicture) << length << " of " << file.size();
  }
}

TEST(Picture, LoadsFromAWindowsPath) {
  test_support::ScopedPrefix prefix;
  const Bytes gif = MakeGif({.width = 3, .height = 2, .frames = {GifFrameSpec{.width = 3, .height = 2}}});
  test_support::WriteNativeFile(prefix.DriveC() / "Images" / "Banner.gif", std::string(gif.begin(), gif.end()));
  // Folder and file name differ in case from what was written, so the lookup must ignore case even
  // where the host's file system does not. The string_view picks the overload that takes a path,
  // not the one that takes file bytes.
  const imaging::Picture p = imaging::LoadPicture(std::string_view("C:\\IMAGES\\banner.GIF"));
  EXPECT_EQ(p.width, 3);
  // Two pixels high: 2 * 2540 / 96 = 52.9, rounded to 53.
  EXPECT_EQ(p.heightHimetric, 53);
  try {
    imaging::LoadPicture(std::string_view("C:\\Images\\missing.gif"));
    // Without this line a load that raised nothing would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const win::VbError& e) {
    // 53 is Visual Basic's "File not found", so a missing file is kept apart from a file that is
    // no picture, which gives 481.
    EXPECT_EQ(e.Number(), 53);
  }
}

}  // namespace
