#pragma once
// Small images made in the test, with the features a case needs, through the reference
// encoders (giflib, libjpeg, libpng) or byte by byte where a case needs a malformed file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace image_fixtures {

using Bytes = std::vector<std::uint8_t>;

// Entry i of a fixture colour table: distinct, recognisable colours; `salt` sets local
// tables apart from the global one.
std::uint8_t TableByte(int entry, int channel, int salt);

struct GifFrameSpec {
  int left = 0;
  int top = 0;
  int width = 4;
  int height = 4;
  bool interlaced = false;
  int localEntries = 0;  // 0: no local table
  std::optional<int> transparentIndex{};
  bool graphicControl = false;          // also written when transparentIndex is set
  std::vector<std::uint8_t> indices{};  // width * height; empty: (x + y) % table size
};

struct GifSpec {
  bool is89a = true;
  int width = 4;
  int height = 4;
  int globalEntries = 4;                // 0: no global table
  std::vector<std::string> comments{};  // written before the first frame (89a)
  bool netscapeLoop = false;            // application extension (89a)
  std::vector<GifFrameSpec> frames{GifFrameSpec{}};
};

Bytes MakeGif(const GifSpec& recipe);

// R, G, B of a smooth test pattern at (x, y), for x and y below 64.
std::uint8_t PatternByte(int x, int y, int channel);

struct JpegSpec {
  int width = 32;
  int height = 24;
  int components = 3;  // 1 grey, 3 YCbCr, 4 CMYK
  int h0 = 2, v0 = 2;  // sampling of the first component; the others 1 x 1
  bool progressive = false;
  std::vector<std::pair<int, std::string>> markers{};  // code, payload
};

Bytes MakeJpeg(const JpegSpec& recipe);

struct PngSpec {
  int width = 5;
  int height = 3;
  int colorType = 2;  // IHDR colour type
  int bitDepth = 8;
  bool interlaced = false;
  int paletteEntries = 0;            // for colour type 3
  int transparentEntries = 0;        // tRNS entries for colour type 3
  bool text = false;                 // a tEXt chunk before the data
  std::vector<std::uint8_t> rows{};  // packed rows as libpng takes them; empty: a pattern
};

Bytes MakePng(const PngSpec& recipe);

struct BmpSpec {
  int headerSize = 40;
  int width = 3;
  int height = 2;
  bool topDown = false;
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> masks{};  // R, G, B (, A) for BI_BITFIELDS
  int paletteEntries = 0;              // written as colors used
  std::vector<std::uint8_t> pixels{};  // stored rows, padded, bottom-up unless topDown; empty: pattern
};

Bytes MakeBmp(const BmpSpec& recipe);

Bytes Prefix(const Bytes& bytes, std::size_t length);

}  // namespace image_fixtures

namespace image_fixtures {

// A PNG chunk with its length and CRC, ready to splice into a file.
Bytes PngChunkBytes(const std::string& type, const Bytes& data);
// Inserts `chunk` before the first chunk of type `before`.
Bytes InsertPngChunk(const Bytes& png, const std::string& before, const Bytes& chunk);
// Replaces the data of the first chunk of `type` (its CRC made right); empty `data` and
// `remove` drop the chunk.
Bytes ReplacePngChunk(const Bytes& png, const std::string& type, const Bytes& data, bool remove = false);
// The types of a PNG's chunks in order.
std::vector<std::string> PngChunkTypes(const Bytes& png);

}  // namespace image_fixtures
