/*
 * Checks that recolouring a GIF changes its colour table entries and nothing else. Sources are
 * built in memory, passed through RecolorGif with a ColorTransform, and compared with the result
 * either byte by byte, at the table offsets WalkGif reports, or pixel by pixel after LoadPicture.
 * Expected colours come from the same transform's Map, so these tests pin down which bytes are
 * replaced rather than the colour arithmetic. Damaged input has to end in a picture error.
 */
#include "colorizer/gif_recolor.h"

#include <gtest/gtest.h>

#include <vector>

#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "imaging/gif_walker.h"
#include "imaging/picture.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

using image_fixtures::Bytes;
using test_support::VbErrorOf;

const ToneValues kRedToGreen{120.0, 1.0, 1.0};

// Two frames that differ in what a recolourer could trip over: the first uses the 16-entry global
// table and a transparent index, the second lies inside the canvas (2 + 7 <= 12, 3 + 5 <= 10), is
// interlaced and brings its own 8-entry table. The file therefore has two tables, a count the
// tests rely on.
image_fixtures::GifSpec AnimatedSpec() {
  image_fixtures::GifSpec recipe;
  recipe.width = 12;
  recipe.height = 10;
  recipe.globalEntries = 16;
  recipe.comments = {"a comment that must survive"};
  recipe.netscapeLoop = true;
  image_fixtures::GifFrameSpec first;
  first.width = 12;
  first.height = 10;
  first.transparentIndex = 3;
  image_fixtures::GifFrameSpec second;
  second.left = 2;
  second.top = 3;
  second.width = 7;
  second.height = 5;
  second.interlaced = true;
  second.localEntries = 8;
  second.graphicControl = true;
  recipe.frames = {first, second};
  return recipe;
}

// Marks the bytes of every colour table.
std::vector<bool> TableBytes(const Bytes& gif) {
  // An entry takes three bytes, so the tables of AnimatedSpec mark 16 * 3 + 8 * 3 = 72 bytes.
  std::vector<bool> inTable(gif.size(), false);
  for (const imaging::GifColorTable& table : imaging::WalkGif(gif).tables)
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.entries) * 3; ++i) inTable[table.offset + i] = true;
  return inTable;
}

TEST(GifRecolor, RewritesEveryTableAndCopiesEverythingElse) {
  for (const bool is89a : {true, false}) {
    image_fixtures::GifSpec recipe = AnimatedSpec();
    // Comments, the loop block and graphic controls are extensions that came with GIF89a, so the
    // 87a variant has to drop them, and transparency with them.
    if (!is89a) {
      recipe.is89a = false;
      recipe.comments.clear();
      recipe.netscapeLoop = false;
      for (auto& frame : recipe.frames) {
        frame.transparentIndex.reset();
        frame.graphicControl = false;
      }
    }
    const Bytes source = image_fixtures::MakeGif(recipe);
    const ColorTransform transform(kRedToGreen);
    const Bytes result = RecolorGif(source, transform);
    // An assertion, because the loops below index the result with positions taken from the source.
    ASSERT_EQ(result.size(), source.size());

    const std::vector<bool> inTable = TableBytes(source);
    const imaging::GifLayout layout = imaging::WalkGif(source);
    EXPECT_EQ(layout.tables.size(), 2u);
    for (std::size_t i = 0; i < source.size(); ++i) {
      if (!inTable[i]) {
        ASSERT_EQ(result[i], source[i]) << "byte " << i << " outside the tables changed";
      }
    }
    for (const imaging::GifColorTable& table : layout.tables)
      for (int e = 0; e < table.entries; ++e) {
        // Entry 5 of a table, for example, starts 15 bytes after the table's offset and holds red,
        // green and blue in that order.
        const std::size_t at = table.offset + static_cast<std::size_t>(e) * 3;
        const Rgb8 want = transform.Map({source[at], source[at + 1], source[at + 2]});
        EXPECT_EQ((Rgb8{result[at], result[at + 1], result[at + 2]}), want) << "entry " << e;
      }
  }
}

// What a viewer shows is the source's picture with each colour mapped, transparency kept.
TEST(GifRecolor, DecodesToTheSourcePixelsRecoloured) {
  const Bytes source = image_fixtures::MakeGif(AnimatedSpec());
  const ColorTransform transform({-75.0, 1.6, 0.7});
  const imaging::Picture before = imaging::LoadPicture(source);
  const imaging::Picture after = imaging::LoadPicture(RecolorGif(source, transform));
  ASSERT_EQ(after.rgba.size(), before.rgba.size());
  int transparent = 0;
  for (std::size_t i = 0; i < before.rgba.size(); i += 4) {
    ASSERT_EQ(after.rgba[i + 3], before.rgba[i + 3]);
    // For a fully transparent pixel just the alpha is compared; its colour is never seen, so it
    // may differ.
    if (before.rgba[i + 3] == 0) {
      ++transparent;
      continue;
    }
    const Rgb8 want = transform.Map({before.rgba[i], before.rgba[i + 1], before.rgba[i + 2]});
    ASSERT_EQ((Rgb8{after.rgba[i], after.rgba[i + 1], after.rgba[i + 2]}), want) << "pixel " << i / 4;
  }
  // Without a transparent pixel in the fixture the alpha comparison would prove nothing about
  // transparency.
  EXPECT_GT(transparent, 0);
}

TEST(GifRecolor, NeutralValuesGiveTheSameBytes) {
  const Bytes source = image_fixtures::MakeGif(AnimatedSpec());
  // With 0, 1 and 1 no colour moves, so even the table bytes must be equal.
  EXPECT_EQ(RecolorGif(source, ColorTransform({0.0, 1.0, 1.0})), source);
}

TEST(GifRecolor, BytesAfterTheTrailerStay) {
  Bytes source = image_fixtures::MakeGif(image_fixtures::GifSpec{});
  source.insert(source.end(), {'x', 'y', 'z'});
  const Bytes result = RecolorGif(source, ColorTransform(kRedToGreen));
  EXPECT_EQ(Bytes(result.end() - 3, result.end()), (Bytes{'x', 'y', 'z'}));
}

// Such files are common; the result is the same file, recoloured, and lacks the trailer too.
TEST(GifRecolor, AFileWithoutItsTrailerIsRecolouredAsItIs) {
  const Bytes whole = image_fixtures::MakeGif(AnimatedSpec());
  // 0x3B is the GIF trailer; the check makes sure that the byte cut off next is the trailer and
  // not image data.
  ASSERT_EQ(whole.back(), 0x3B);
  const Bytes cut(whole.begin(), whole.end() - 1);
  const Bytes expected = RecolorGif(whole, ColorTransform(kRedToGreen));
  EXPECT_EQ(RecolorGif(cut, ColorTransform(kRedToGreen)), Bytes(expected.begin(), expected.end() - 1));
}

TEST(GifRecolor, RejectsDamagedFiles) {
  const Bytes good = image_fixtures::MakeGif(AnimatedSpec());
  image_fixtures::GifSpec badTransparency;
  // Four entries allow indices 0 to 3, so a transparent index of 9 points past the table.
  badTransparency.globalEntries = 4;
  badTransparency.frames[0].transparentIndex = 9;
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"truncated", image_fixtures::Prefix(good, good.size() / 2)},
      {"signature only", image_fixtures::Prefix(good, 6)},
      {"transparency index outside the table", image_fixtures::MakeGif(badTransparency)},
  };
  for (const auto& [name, bytes] : cases) {
    // The init capture gives the structured binding an ordinary name, since C++17 lambdas cannot
    // capture the binding itself.
    const auto raised = VbErrorOf([&file = bytes] { RecolorGif(file, ColorTransform(kRedToGreen)); });
    EXPECT_EQ(raised.number, win::vbErrInvalidPicture) << name;
    EXPECT_FALSE(raised.description.empty()) << name;
  }
}

}  // namespace
}  // namespace colorizer
