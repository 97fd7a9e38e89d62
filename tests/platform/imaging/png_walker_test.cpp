/*
 * Checks the walk over a PNG's chunks against files built in memory, so no image files are needed.
 * The accepting tests read the returned layout, or look for an empty error text. The rejecting
 * ones take a good file, change its bytes or chunks and compare the exact description of the
 * failure, which ErrorOf hands back as a string. Because CRCs are verified during the walk, a
 * chunk that is to fail for another reason must carry a correct CRC, so replacement chunks go
 * through the fixture helpers instead of being patched in place.
 */
#include "imaging/png_walker.h"

#include <gtest/gtest.h>

#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::MakePng;
using image_fixtures::PngSpec;

std::string ErrorOf(const Bytes& bytes) {
  return image_fixtures::ImageErrorOf([&] { imaging::WalkPng(bytes); });
}

// A depth of 4 bits can address 16 colours, so 12 entries leave room below that limit. Several
// rejections below depend on these two numbers.
const PngSpec kPalette{.colorType = 3, .bitDepth = 4, .paletteEntries = 12, .transparentEntries = 5, .text = true};

// Builds the 13 data bytes of an IHDR chunk: two big-endian 32-bit sizes, depth, colour type,
// compression and filter (both 0), then interlace. A width of 70000 becomes 00 01 11 70. Nothing
// is checked here, so impossible headers can be made.
Bytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int colorType, int interlace = 0) {
  Bytes data;
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(v >> shift));
  data.insert(data.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0,
                           static_cast<std::uint8_t>(interlace)});
  return data;
}

TEST(PngWalker, FindsPaletteAndTransparency) {
  const Bytes png = MakePng(kPalette);
  const imaging::PngLayout layout = imaging::WalkPng(png);
  EXPECT_EQ(layout.width, 5);
  EXPECT_EQ(layout.height, 3);
  EXPECT_EQ(layout.bitDepth, 4);
  EXPECT_EQ(layout.colorType, imaging::kPngPalette);
  EXPECT_FALSE(layout.interlaced);
  // An index below 0 would mean no such chunk. ASSERT ends the test before the index is used as a
  // subscript.
  ASSERT_GE(layout.palette, 0);
  EXPECT_EQ(layout.chunks[layout.palette].type, "PLTE");
  EXPECT_EQ(layout.paletteEntries, 12);
  // The offset counts from the start of the file, so colour c of entry i lies at `at + i * 3 + c`;
  // the last byte checked is at + 35.
  const std::size_t at = layout.chunks[layout.palette].DataOffset();
  for (int i = 0; i < 12; ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(png[at + i * 3 + c], image_fixtures::TableByte(i, c, 0));
  ASSERT_GE(layout.transparency, 0);
  // One alpha byte for each transparent entry, so fewer than the 12 colours.
  EXPECT_EQ(layout.chunks[layout.transparency].length, 5u);
  std::vector<std::string> types;
  for (const auto& chunk : layout.chunks) types.push_back(chunk.type);
  EXPECT_EQ(types, image_fixtures::PngChunkTypes(png));
  // The last chunk must end exactly where the file does, with no bytes left over.
  EXPECT_EQ(layout.chunks.back().End(), png.size());
}

// The layout holds positions, not the bytes themselves. It therefore still fits after the palette
// is changed in place, as long as no chunk changes its length.
TEST(PngWalker, RewrittenPaletteNeedsItsCrcUpdated) {
  Bytes png = MakePng(kPalette);
  const imaging::PngLayout layout = imaging::WalkPng(png);
  const imaging::PngChunk& plte = layout.chunks[layout.palette];
  png[plte.DataOffset()] ^= 0xFF;
  EXPECT_EQ(ErrorOf(png), "Bad CRC in PNG chunk PLTE");
  imaging::UpdatePngCrc(png, plte);
  EXPECT_EQ(ErrorOf(png), "");
}

// A PNG chunk's CRC covers its type and data but not its length. IEND has no data, so its CRC is
// this same constant in every PNG.
TEST(PngWalker, CrcMatchesTheStandard) {
  const std::string iend = "IEND";
  EXPECT_EQ(imaging::PngCrc(std::span(reinterpret_cast<const std::uint8_t*>(iend.data()), 4)), 0xAE426082u);
}

struct Rejection {
  const char* name;
  Bytes png;
  const char* description;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as a dump of raw bytes.
void PrintTo(const Rejection& r, std::ostream* os) { *os << r.name; }

class PngWalkerRejects : public testing::TestWithParam<Rejection> {};

TEST_P(PngWalkerRejects, WithItsDescription) { EXPECT_EQ(ErrorOf(GetParam().png), GetParam().description); }

std::vector<Rejection> Rejections() {
  using namespace image_fixtures;
  const Bytes rgb = MakePng({});
  const Bytes palette = MakePng(kPalette);
  Bytes badSignature = rgb;
  badSignature[1] = 'Q';
  Bytes badCrc = rgb;
  // IHDR starts after the 8 signature bytes; its length, type and data take 4 + 4 + 13, so its CRC
  // begins at 29.
  badCrc[29] ^= 1;  // the IHDR CRC
  Bytes badType = rgb;
  // The whole IHDR chunk takes 25 bytes, so the next one starts at 33, the offset named in the
  // expected message, and its type starts at 37. A digit is not allowed in a chunk type.
  badType[8 + 25 + 4] = '1';  // the type of the chunk after IHDR
  Bytes twelveEntries;
  // 17 entries make 51 bytes, one entry more than the 16 that 4 bits can address.
  for (int i = 0; i < 17 * 3; ++i) twelveEntries.push_back(static_cast<std::uint8_t>(i));
  return {
      {"Signature", badSignature, "Not a PNG file"},
      {"Crc", badCrc, "Bad CRC in PNG chunk IHDR"},
      {"ChunkType", badType, "Malformed PNG chunk at offset 33"},
      {"HeaderNotFirst", InsertPngChunk(rgb, "IHDR", PngChunkBytes("tEXt", {'a', 0, 'b'})),
       "PNG file does not begin with its header"},
      {"DepthForType", ReplacePngChunk(rgb, "IHDR", Ihdr(5, 3, 4, 2)), "Invalid PNG header"},
      {"Interlace", ReplacePngChunk(rgb, "IHDR", Ihdr(5, 3, 8, 2, 2)), "Invalid PNG header"},
      {"TooWide", ReplacePngChunk(rgb, "IHDR", Ihdr(70000, 3, 8, 2)), "PNG image too large (70000 x 3 pixels)"},
      {"TooManyPixels", ReplacePngChunk(rgb, "IHDR", Ihdr(20000, 20000, 8, 2)),
       "PNG image too large (20000 x 20000 pixels)"},
      {"Empty", ReplacePngChunk(rgb, "IHDR", Ihdr(0, 3, 8, 2)), "PNG image without pixels (0 x 3 pixels)"},
      {"PaletteTooLong", ReplacePngChunk(palette, "PLTE", twelveEntries), "Invalid PNG palette of 51 bytes"},
      {"PaletteNotTriples", ReplacePngChunk(palette, "PLTE", {1, 2, 3, 4}), "Invalid PNG palette of 4 bytes"},
      {"NoPalette", ReplacePngChunk(palette, "PLTE", {}, true), "PNG transparency before the palette"},
      {"NoPaletteNoTransparency", ReplacePngChunk(ReplacePngChunk(palette, "tRNS", {}, true), "PLTE", {}, true),
       "PNG palette image without a palette"},
      {"TransparencyTooLong", ReplacePngChunk(palette, "tRNS", Bytes(13, 0)), "Invalid PNG transparency"},
      {"TransparencyInRgba", InsertPngChunk(MakePng({.colorType = 6}), "IDAT", PngChunkBytes("tRNS", Bytes(6, 0))),
       "Invalid PNG transparency"},
      {"PaletteInGrey", InsertPngChunk(MakePng({.colorType = 0}), "IDAT", PngChunkBytes("PLTE", {1, 2, 3})),
       "PNG palette in a grey image"},
      {"PaletteAfterData", InsertPngChunk(rgb, "IEND", PngChunkBytes("PLTE", {1, 2, 3})), "Misplaced PNG palette"},
      {"UnknownCritical", InsertPngChunk(rgb, "IDAT", PngChunkBytes("ABCD", {})), "Unsupported PNG chunk ABCD"},
      {"NoData", ReplacePngChunk(rgb, "IDAT", {}, true), "PNG file without image data"},
  };
}

// The case name becomes part of the test name, so names in the table must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PngWalkerRejects, testing::ValuesIn(Rejections()),
                         [](const auto& test) { return std::string(test.param.name); });

// Fewer than 8 bytes cannot hold the signature. From 8 on the signature is whole and the missing
// rest is what gets reported, even when the cut falls exactly between two chunks.
TEST(PngWalker, EveryTruncationIsReported) {
  const Bytes png = MakePng(kPalette);
  for (std::size_t length = 0; length < png.size(); ++length)
    EXPECT_EQ(ErrorOf(image_fixtures::Prefix(png, length)), length < 8 ? "Not a PNG file" : "Truncated PNG file")
        << length;
}

// A lower-case first letter marks a chunk as ancillary, so a reader may pass over it. ABCD in the
// table above starts with a capital and is refused.
TEST(PngWalker, AcceptsUnknownAncillaryChunks) {
  const Bytes png = image_fixtures::InsertPngChunk(MakePng({}), "IDAT", image_fixtures::PngChunkBytes("prVt", {1}));
  EXPECT_EQ(ErrorOf(png), "");
}

}  // namespace
