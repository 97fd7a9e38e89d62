#pragma once
// A walk over the blocks of a GIF file that never decodes the LZW data, so its cost follows
// the file's size and not its pixel count. It validates the whole structure and tells where
// every colour table lies, so that a caller can recolour a GIF by copying its bytes and
// rewriting the table entries in place: everything else stays byte for byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace imaging {

struct GifColorTable {
  std::size_t offset = 0;  // of the first red byte; entries follow as R, G, B triples
  int entries = 0;         // 2, 4, ..., 256
};

struct GifFrame {
  std::size_t descriptorOffset = 0;  // of the 0x2C introducer
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;
  int localTable = -1;      // index into GifLayout::tables, -1 without a local table
  int table = -1;           // the table the frame's indices refer to (local, else global)
  int graphicControl = -1;  // index into GifLayout::graphicControls, -1 without one
  int lzwMinimumCodeSize = 0;
  std::size_t dataOffset = 0;  // of the first LZW sub-block (after the code-size byte)
  std::size_t dataEnd = 0;     // one past the terminating empty sub-block
};

struct GifGraphicControl {
  std::size_t offset = 0;  // of the 0x21 introducer
  int disposal = 0;
  int delayCentiseconds = 0;
  bool transparent = false;
  int transparentIndex = 0;  // validated against `table` when `transparent`
  int frame = -1;            // the frame it applies to, -1 when none follows it
  int table = -1;            // the table that frame uses, -1 when none follows it
};

struct GifExtension {
  std::size_t offset = 0;  // of the 0x21 introducer
  int label = 0;           // 0xF9 graphic control, 0xFE comment, 0xFF application, 0x01 plain text, ...
  std::size_t end = 0;     // one past its terminating empty sub-block
};

struct GifLayout {
  bool is89a = false;
  int screenWidth = 0;
  int screenHeight = 0;
  int backgroundIndex = 0;
  int globalTable = -1;                 // index into `tables`, -1 without a global table
  std::vector<GifColorTable> tables{};  // in file order: the global one first, if present
  std::vector<GifFrame> frames{};
  std::vector<GifGraphicControl> graphicControls{};
  std::vector<GifExtension> extensions{};  // every extension, graphic controls included
  // Of the 0x3B trailer; bytes after it are left alone. The file's size when it ends after its
  // last block without a trailer, which is taken as whole (and written again without one).
  std::size_t trailerOffset = 0;
};

// Walks the whole file. Raises win::VbError(481) with a description for: a bad signature,
// a file that ends inside a block or before any image ("Truncated GIF file"), an unknown block, a malformed
// graphic control extension, an LZW code size outside 1..8, a frame or screen beyond the
// size bounds, a frame without any colour table, and a transparency index outside the
// colour table that applies.
GifLayout WalkGif(std::span<const std::uint8_t> bytes);

}  // namespace imaging
