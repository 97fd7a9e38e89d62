/*
 * Tests WalkGif, which goes through a GIF block by block and returns a layout of offsets and
 * indices instead of pixels. Frames, colour tables and graphic controls refer to one another by
 * index into the layout's vectors, with -1 for none. The good files are written by MakeGif through
 * giflib, and the broken ones are made from those by changing, cutting or removing bytes at known
 * offsets. Those offsets hold only for the recipe used in the test, which is why several tests
 * check a byte before patching.
 */
#include "imaging/gif_walker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::GifFrameSpec;
using image_fixtures::GifSpec;
using image_fixtures::MakeGif;

std::string ErrorOf(const Bytes& bytes) {
  return image_fixtures::ImageErrorOf([&] { imaging::WalkGif(bytes); });
}

// Every table the walker reports holds the colours the fixture wrote there.
void ExpectTableAt(const Bytes& bytes, const imaging::GifColorTable& table, int salt) {
  // Checked first because the loop below reads up to this bound. A failed ASSERT leaves this
  // helper only; the calling test goes on.
  ASSERT_LE(table.offset + table.entries * 3u, bytes.size());
  for (int i = 0; i < table.entries; ++i)
    for (int c = 0; c < 3; ++c)
      ASSERT_EQ(bytes[table.offset + i * 3 + c], image_fixtures::TableByte(i, c, salt)) << "entry " << i;
}

TEST(GifWalker, Gif87aWithGlobalTableOnly) {
  const Bytes gif = MakeGif(GifSpec{
      .is89a = false, .width = 6, .height = 5, .globalEntries = 8, .frames = {GifFrameSpec{.width = 6, .height = 5}}});
  const imaging::GifLayout layout = imaging::WalkGif(gif);
  EXPECT_FALSE(layout.is89a);
  EXPECT_EQ(layout.screenWidth, 6);
  EXPECT_EQ(layout.screenHeight, 5);
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_EQ(layout.globalTable, 0);
  // Six bytes of signature and seven of screen descriptor come before the global table.
  EXPECT_EQ(layout.tables[0].offset, 13u);
  EXPECT_EQ(layout.tables[0].entries, 8);
  ExpectTableAt(gif, layout.tables[0], 0);
  ASSERT_EQ(layout.frames.size(), 1u);
  EXPECT_EQ(layout.frames[0].table, 0);
  // No local table, so the frame's effective table, checked above, is the global one at index 0.
  EXPECT_EQ(layout.frames[0].localTable, -1);
  EXPECT_EQ(layout.frames[0].graphicControl, -1);
  EXPECT_TRUE(layout.extensions.empty());
  EXPECT_EQ(layout.trailerOffset, gif.size() - 1);
}

TEST(GifWalker, AnimationWithLocalTablesTransparencyCommentsAndLoop) {
  GifSpec recipe{.width = 10, .height = 9, .globalEntries = 16, .comments = {"first", "second"}, .netscapeLoop = true};
  // The four frames cover the combinations: global table with transparency, local table with
  // transparency, a control without transparency, and a local table without a control.
  recipe.frames = {
      GifFrameSpec{.width = 10, .height = 9, .interlaced = true, .transparentIndex = 3},
      GifFrameSpec{.left = 2, .top = 1, .width = 5, .height = 4, .localEntries = 4, .transparentIndex = 1},
      GifFrameSpec{.left = 1, .top = 1, .width = 3, .height = 3, .graphicControl = true},
      GifFrameSpec{.width = 2, .height = 2, .localEntries = 256},
  };
  const Bytes gif = MakeGif(recipe);
  const imaging::GifLayout layout = imaging::WalkGif(gif);
  EXPECT_TRUE(layout.is89a);

  // The global table and two local ones, in file order. The salt passed below equals the index
  // because MakeGif gives salt 0 to the global table and counts up only for frames that bring
  // their own.
  ASSERT_EQ(layout.tables.size(), 3u);
  ExpectTableAt(gif, layout.tables[0], 0);
  ExpectTableAt(gif, layout.tables[1], 1);
  ExpectTableAt(gif, layout.tables[2], 2);
  EXPECT_EQ(layout.tables[1].entries, 4);
  EXPECT_EQ(layout.tables[2].entries, 256);

  ASSERT_EQ(layout.frames.size(), 4u);
  // The last three columns are indices into the layout. The table column is the one in force: it
  // equals localTable when there is one and falls back to the global table 0 otherwise.
  struct Expected {
    int left, top, width, height;
    bool interlaced;
    int localTable, table, graphicControl;
  };
  const Expected expected[] = {
      {0, 0, 10, 9, true, -1, 0, 0},
      {2, 1, 5, 4, false, 1, 1, 1},
      {1, 1, 3, 3, false, -1, 0, 2},
      {0, 0, 2, 2, false, 2, 2, -1},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const imaging::GifFrame& f = layout.frames[i];
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(f.left, expected[i].left);
    EXPECT_EQ(f.top, expected[i].top);
    EXPECT_EQ(f.width, expected[i].width);
    EXPECT_EQ(f.height, expected[i].height);
    EXPECT_EQ(f.interlaced, expected[i].interlaced);
    EXPECT_EQ(f.localTable, expected[i].localTable);
    EXPECT_EQ(f.table, expected[i].table);
    EXPECT_EQ(f.graphicControl, expected[i].graphicControl);
    // 0x2C opens an image descriptor. dataEnd is one past the last byte of the frame's data, hence
    // the -1 in the next check.
    EXPECT_EQ(gif[f.descriptorOffset], 0x2C);
    EXPECT_EQ(gif[f.dataEnd - 1], 0x00);  // the empty sub-block ending the LZW data
    EXPECT_LT(f.dataOffset, f.dataEnd);
  }

  ASSERT_EQ(layout.graphicControls.size(), 3u);
  const imaging::GifGraphicControl& first = layout.graphicControls[0];
  EXPECT_TRUE(first.transparent);
  EXPECT_EQ(first.transparentIndex, 3);
  EXPECT_EQ(first.frame, 0);
  EXPECT_EQ(first.table, 0);
  // MakeGif writes the delay as the bytes 10, 0, low byte first.
  EXPECT_EQ(first.delayCentiseconds, 10);
  EXPECT_EQ(layout.graphicControls[1].transparentIndex, 1);
  EXPECT_EQ(layout.graphicControls[1].table, 1);
  // This frame asked for a control but named no transparent index, so the control exists with its
  // transparency flag off.
  EXPECT_FALSE(layout.graphicControls[2].transparent);
  EXPECT_EQ(layout.graphicControls[2].frame, 2);

  // Application extension, two comments, three graphic controls, in file order.
  std::vector<int> labels;
  for (const imaging::GifExtension& e : layout.extensions) {
    labels.push_back(e.label);
    // An extension runs from its 0x21 introducer to one past its closing empty sub-block, so
    // offset and end bracket it completely.
    EXPECT_EQ(gif[e.offset], 0x21);
    EXPECT_EQ(gif[e.end - 1], 0x00);
  }
  EXPECT_EQ(labels, (std::vector<int>{0xFF, 0xFE, 0xFE, 0xF9, 0xF9, 0xF9}));
  EXPECT_EQ(layout.trailerOffset, gif.size() - 1);
}

TEST(GifWalker, IgnoresBytesAfterTheTrailer) {
  Bytes gif = MakeGif(GifSpec{});
  const std::size_t trailer = gif.size() - 1;
  // With these bytes added, the trailer is no longer the last byte; the walk must stop at the
  // first trailer and not measure from the end.
  gif.insert(gif.end(), {0x00, 0x13, 0x37});
  EXPECT_EQ(imaging::WalkGif(gif).trailerOffset, trailer);
}

// Patches one byte of a valid file; the offsets follow giflib's layout of a GifSpec{}:
// 13-byte header, 4-entry global table (12 bytes), then the image descriptor at 25.
struct Malformation {
  const char* name;
  // Within the descriptor at 25, offset 30 is the low byte of the width, and 35, after the ten
  // descriptor bytes, is the LZW code size. Offset 3 is the 8 of the signature.
  std::size_t offset;
  std::uint8_t value;
  const char* description;
};

void PrintTo(const Malformation& m, std::ostream* os) { *os << m.name; }

class GifWalkerRejects : public testing::TestWithParam<Malformation> {};

TEST_P(GifWalkerRejects, WithItsDescription) {
  Bytes gif = MakeGif(GifSpec{});
  // Guards the offsets in the table: if the fixture's layout shifted, the patch would hit some
  // other byte and the case would test nothing useful.
  ASSERT_EQ(gif[25], 0x2C);
  gif[GetParam().offset] = GetParam().value;
  EXPECT_EQ(ErrorOf(gif), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GifWalkerRejects,
    testing::Values(Malformation{"BadSignature", 3, '9', "Not a GIF file"},
                    Malformation{"UnknownBlock", 25, 0x2D, "Malformed GIF file: unexpected block 0x2D at offset 25"},
                    Malformation{"ZeroWidthFrame", 30, 0, "GIF image without pixels (0 x 4 pixels)"},
                    Malformation{"CodeSizeZero", 35, 0, "Invalid LZW code size 0 in GIF image"},
                    Malformation{"CodeSizeNine", 35, 9, "Invalid LZW code size 9 in GIF image"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GifWalker, RejectsTransparencyIndexOutsideItsTable) {
  // Index 4 of a 4-entry global table; index 5 of a 4-entry local table beside a 16-entry
  // global one, where only the local table applies.
  const Bytes global = MakeGif(GifSpec{.frames = {GifFrameSpec{.transparentIndex = 4}}});
  EXPECT_EQ(ErrorOf(global), "GIF transparency index 4 outside the colour table of 4 entries");
  const Bytes local =
      MakeGif(GifSpec{.globalEntries = 16, .frames = {GifFrameSpec{.localEntries = 4, .transparentIndex = 5}}});
  EXPECT_EQ(ErrorOf(local), "GIF transparency index 5 outside the colour table of 4 entries");
  // 3 is the highest index of a 4-entry table, so this pins the bound from the accepted side.
  const Bytes inside = MakeGif(GifSpec{.frames = {GifFrameSpec{.transparentIndex = 3}}});
  EXPECT_EQ(ErrorOf(inside), "");
}

TEST(GifWalker, RejectsMalformedGraphicControl) {
  Bytes gif = MakeGif(GifSpec{.frames = {GifFrameSpec{.transparentIndex = 1}}});
  ASSERT_EQ(gif[25], 0x21);
  ASSERT_EQ(gif[26], 0xF9);
  // Asking for transparency puts a graphic control where the descriptor was. Byte 27 is the size
  // of its sub-block, which MakeGif writes as 4.
  gif[27] = 3;
  EXPECT_EQ(ErrorOf(gif), "Malformed GIF graphic control extension");
}

TEST(GifWalker, RefusesAbsurdSizes) {
  Bytes screen = MakeGif(GifSpec{});
  // Bytes 6 to 9 hold the screen's width and height, two bytes each.
  for (std::size_t i = 6; i < 10; ++i) screen[i] = 0xFF;
  EXPECT_EQ(ErrorOf(screen), "GIF image too large (65535 x 65535 pixels)");
  Bytes frame = MakeGif(GifSpec{});
  // The same four bytes for the frame, so both the screen and each frame are held to the limit.
  for (std::size_t i = 30; i < 34; ++i) frame[i] = 0xFF;
  EXPECT_EQ(ErrorOf(frame), "GIF image too large (65535 x 65535 pixels)");
  // 10001 x 10000 is within each side's bound but above the pixel bound.
  Bytes pixels = MakeGif(GifSpec{});
  // Low byte first: 0x2711 is 10001 and 0x2710 is 10000, which makes 100,010,000 pixels.
  pixels[30] = 0x11, pixels[31] = 0x27, pixels[32] = 0x10, pixels[33] = 0x27;
  EXPECT_EQ(ErrorOf(pixels), "GIF image too large (10001 x 10000 pixels)");
}

TEST(GifWalker, AcceptsZeroLogicalScreen) {
  Bytes gif = MakeGif(GifSpec{});
  // Only the screen is set to zero; the frame keeps its own size and the walk must still succeed.
  // Zero is thus refused for a frame but not for the screen.
  for (std::size_t i = 6; i < 10; ++i) gif[i] = 0;
  EXPECT_EQ(imaging::WalkGif(gif).screenWidth, 0);
}

TEST(GifWalker, RejectsFrameWithoutAnyColourTable) {
  // giflib writes no such file, so the global table is cut out of one.
  Bytes gif = MakeGif(GifSpec{.globalEntries = 2});
  // Clears the flag that announces a global table. The six bytes removed next are its two entries;
  // with only one of the two steps the walker would read the following blocks from the wrong
  // place.
  gif[10] &= 0x7F;
  gif.erase(gif.begin() + 13, gif.begin() + 19);
  EXPECT_EQ(ErrorOf(gif), "GIF image without a colour table");
}

TEST(GifWalker, RejectsFileWithoutImage) {
  Bytes gif = MakeGif(GifSpec{});
  // Keeps the header and the 4-entry table, drops the image, and then puts a trailer directly
  // behind them.
  gif.resize(25);
  gif.push_back(0x3B);
  EXPECT_EQ(ErrorOf(gif), "GIF file without an image");
}

// A file cut inside a block, or before its first image is whole, is truncated; one that ends
// between blocks after an image is taken as a file that lacks only its trailer.
TEST(GifWalker, EveryTruncationIsReported) {
  GifSpec recipe{.width = 9, .height = 9, .comments = {"c"}, .netscapeLoop = true};
  recipe.frames = {GifFrameSpec{.width = 9, .height = 9, .interlaced = true, .transparentIndex = 2},
                   GifFrameSpec{.width = 3, .height = 3, .localEntries = 2, .transparentIndex = 1}};
  const Bytes gif = MakeGif(recipe);
  const imaging::GifLayout whole = imaging::WalkGif(gif);
  // Lengths at which a cut falls between two blocks after the first image. The second frame's
  // graphic control starts where the first frame's data ends, so the set holds that offset once
  // and has three members.
  std::set<std::size_t> clean = {whole.frames[0].dataEnd, whole.trailerOffset};
  for (const imaging::GifFrame& frame : whole.frames)
    if (frame.descriptorOffset > whole.frames[0].dataEnd) clean.insert(frame.descriptorOffset);
  for (const imaging::GifExtension& extension : whole.extensions)
    if (extension.offset > whole.frames[0].dataEnd) clean.insert(extension.offset);
  ASSERT_EQ(clean.size(), 3u) << "the second frame's graphic control, its descriptor, the trailer";
  for (std::size_t length = 0; length < gif.size(); ++length) {
    const std::string error = ErrorOf(image_fixtures::Prefix(gif, length));
    // Fewer than six bytes cannot hold the signature, so the file is not recognised at all.
    if (length < 6)
      EXPECT_EQ(error, "Not a GIF file") << length;
    else if (clean.contains(length))
      EXPECT_EQ(error, "") << length;
    else
      EXPECT_EQ(error, "Truncated GIF file") << length;
  }
}

TEST(GifWalker, AFileWithoutItsTrailerIsWhole) {
  const Bytes gif = MakeGif(GifSpec{.frames = {GifFrameSpec{}, GifFrameSpec{.localEntries = 2}}});
  const Bytes cut = image_fixtures::Prefix(gif, gif.size() - 1);
  const imaging::GifLayout layout = imaging::WalkGif(cut);
  EXPECT_EQ(layout.frames.size(), 2u);
  EXPECT_EQ(layout.tables.size(), 2u);
  // Without a trailer the offset is the file's size, one past the last byte, so it must not be
  // used to read a byte.
  EXPECT_EQ(layout.trailerOffset, cut.size());
}

}  // namespace
