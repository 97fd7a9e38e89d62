/*
 * Reads a GIF front to back with one cursor and records where its blocks lie, stepping over
 * compressed pixels by their length bytes. WalkGif reads the header, then chooses a reader by each
 * introducer byte until the trailer or a clean end of the file. A graphic control precedes what it
 * governs, so its index waits in `pending` until an image or a plain text block claims it. Records
 * refer to each other by index, which stays valid while the vectors grow.
 */
#include "imaging/gif_walker.h"

#include <cstdio>
#include <string>

#include "imaging/byte_cursor.h"
#include "imaging/image_error.h"
#include "imaging/image_format.h"
#include "imaging/image_limits.h"

namespace imaging {

namespace {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr int kGraphicControlLabel = 0xF9;
constexpr int kPlainTextLabel = 0x01;

// Skips a chain of data sub-blocks up to and including its empty terminator.
void SkipSubBlocks(ByteCursor& in) {
  // The bytes 3 a b c 2 d e 0 move the cursor by 8.
  for (std::uint8_t size = in.U8(); size != 0; size = in.U8()) in.Skip(size);
}

// A table flag and size field as the screen and image descriptors carry them.
void ReadColorTable(ByteCursor& in, std::uint8_t packed, GifLayout& layout) {
  // A size field of 0 gives 2 entries in 6 bytes, and 7 gives 256 entries in 768 bytes.
  const int entries = 2 << (packed & 0x07);
  GifColorTable table{in.Offset(), entries};
  in.Skip(static_cast<std::size_t>(entries) * 3);
  layout.tables.push_back(table);
}

// `offset` is passed in because the cursor already stands past the introducer and the label.
void ReadGraphicControl(ByteCursor& in, std::size_t offset, GifLayout& layout, int& pending) {
  if (in.U8() != 4) RaiseImageError("Malformed GIF graphic control extension");
  const std::uint8_t packed = in.U8();
  GifGraphicControl control;
  control.offset = offset;
  // A packed byte of 0x09 means disposal 2 with transparency on.
  control.disposal = (packed >> 2) & 0x07;
  control.delayCentiseconds = in.U16Le();
  control.transparentIndex = in.U8();
  control.transparent = (packed & 0x01) != 0;
  SkipSubBlocks(in);
  // Only one control may precede a rendering block; a second one replaces the first.
  pending = static_cast<int>(layout.graphicControls.size());
  // A control that was replaced stays in the list with its frame and table at -1.
  layout.graphicControls.push_back(control);
}

// Binds the pending graphic control to what it governs and checks its transparency index.
void ApplyGraphicControl(GifLayout& layout, int& pending, int frame, int table) {
  if (pending < 0) return;
  GifGraphicControl& control = layout.graphicControls[pending];
  control.frame = frame;
  control.table = table;
  pending = -1;
  // The table is negative only for plain text in a file without a global table, where there is no
  // entry count to check against. With 4 entries, index 3 passes and 4 is refused.
  if (!control.transparent || table < 0) return;
  const int entries = layout.tables[table].entries;
  if (control.transparentIndex >= entries)
    RaiseImageError("GIF transparency index " + std::to_string(control.transparentIndex) +
                    " outside the colour table of " + std::to_string(entries) + " entries");
}

void ReadFrame(ByteCursor& in, std::size_t offset, GifLayout& layout, int& pending) {
  GifFrame frame;
  frame.descriptorOffset = offset;
  frame.left = in.U16Le();
  frame.top = in.U16Le();
  frame.width = in.U16Le();
  frame.height = in.U16Le();
  const std::uint8_t packed = in.U8();
  frame.interlaced = (packed & 0x40) != 0;
  // Unlike the logical screen, a frame gets no allowance for zero sides.
  CheckImageSize("GIF", static_cast<std::uint64_t>(frame.width), static_cast<std::uint64_t>(frame.height));
  if (packed & 0x80) {
    // The index is taken before ReadColorTable appends: after a global table at 0, the first local
    // table becomes 1.
    frame.localTable = static_cast<int>(layout.tables.size());
    ReadColorTable(in, packed, layout);
  }
  frame.table = frame.localTable >= 0 ? frame.localTable : layout.globalTable;
  if (frame.table < 0) RaiseImageError("GIF image without a colour table");
  frame.lzwMinimumCodeSize = in.U8();
  if (frame.lzwMinimumCodeSize < 1 || frame.lzwMinimumCodeSize > 8)
    RaiseImageError("Invalid LZW code size " + std::to_string(frame.lzwMinimumCodeSize) + " in GIF image");
  frame.dataOffset = in.Offset();
  SkipSubBlocks(in);
  frame.dataEnd = in.Offset();
  // The place this frame will take when it is appended below; nothing may be added to `frames` in
  // between.
  const int index = static_cast<int>(layout.frames.size());
  // Must come before ApplyGraphicControl, which resets `pending` to -1.
  if (pending >= 0) frame.graphicControl = pending;
  ApplyGraphicControl(layout, pending, index, frame.table);
  layout.frames.push_back(frame);
}

}  // namespace

GifLayout WalkGif(std::span<const std::uint8_t> bytes) {
  // A match guarantees the 6 signature bytes, so bytes[4] exists below.
  if (DetectFormat(bytes) != ImageFormat::Gif) RaiseImageError("Not a GIF file");
  ByteCursor in(bytes, "Truncated GIF file");
  GifLayout layout;
  layout.is89a = bytes[4] == '9';
  in.Skip(6);
  layout.screenWidth = in.U16Le();
  layout.screenHeight = in.U16Le();
  const std::uint8_t packed = in.U8();
  layout.backgroundIndex = in.U8();
  in.Skip(1);  // pixel aspect ratio
  // Some encoders leave the logical screen at 0 x 0; a frame then gives the size.
  if (layout.screenWidth != 0 && layout.screenHeight != 0)
    CheckImageSize("GIF", static_cast<std::uint64_t>(layout.screenWidth),
                   static_cast<std::uint64_t>(layout.screenHeight));
  if (packed & 0x80) {
    // No table has been stored yet, so the global one lands at index 0.
    layout.globalTable = 0;
    ReadColorTable(in, packed, layout);
  }
  int pending = -1;
  for (;;) {
    const std::size_t offset = in.Offset();
    // Many encoders leave out the trailer; a file that ends cleanly after an image is whole.
    if (offset == bytes.size() && !layout.frames.empty()) {
      layout.trailerOffset = offset;
      break;
    }
    // A file that ends before its first image also gets here, and this read then reports the
    // truncation.
    const std::uint8_t introducer = in.U8();
    if (introducer == kTrailer) {
      layout.trailerOffset = offset;
      break;
    }
    if (introducer == kImageSeparator) {
      ReadFrame(in, offset, layout, pending);
    } else if (introducer == kExtensionIntroducer) {
      const int label = in.U8();
      if (label == kGraphicControlLabel) {
        ReadGraphicControl(in, offset, layout, pending);
      } else {
        SkipSubBlocks(in);
        // Plain text draws with the global table and is no frame, hence -1. Other extensions, such
        // as comments, leave the pending control for the image that follows.
        if (label == kPlainTextLabel) ApplyGraphicControl(layout, pending, -1, layout.globalTable);
      }
      // The block has been consumed by now, so the cursor gives its end.
      layout.extensions.push_back(GifExtension{offset, label, in.Offset()});
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", introducer);
      RaiseImageError("Malformed GIF file: unexpected block " + std::string(hex) + " at offset " +
                      std::to_string(offset));
    }
  }
  // Reached when the trailer comes before any image.
  if (layout.frames.empty()) RaiseImageError("GIF file without an image");
  return layout;
}

}  // namespace imaging
