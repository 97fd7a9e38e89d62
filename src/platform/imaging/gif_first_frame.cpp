/*
 * Turns the first frame of a GIF into an RGBA canvas by going over the same bytes twice. WalkGif
 * first checks the block structure and supplies the geometry, the colour table and the
 * transparency index; giflib then reads the bytes again from memory, only to decompress the colour
 * indices. Its records have to be taken in file order up to the first image descriptor before
 * lines can be read. The indices are mapped through the table bytes inside the input itself.
 */
#include "imaging/gif_first_frame.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "imaging/gif_walker.h"
#include "imaging/image_error.h"
#include "imaging/image_limits.h"

namespace imaging {

namespace {

struct MemorySource {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* source = static_cast<MemorySource*>(gif->UserData);
  // The position never passes the end, so the subtraction cannot wrap. With 10 bytes left, a
  // request for 256 copies 10 and the next one returns 0, a short count that tells giflib the data
  // has ended.
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(length, 0)), source->bytes.size() - source->position);
  std::memcpy(buffer, source->bytes.data() + source->position, count);
  source->position += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

[[noreturn]] void RaiseGifError(int code) {
  // giflib returns null for a code it has no text for, and null must not be appended to a
  // std::string.
  const char* text = GifErrorString(code);
  RaiseImageError(std::string("Invalid GIF file: ") + (text != nullptr ? text : "unknown error"));
}

// Rows in the order an interlaced image stores them: every 8th from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> StoredRowOrder(int height, bool interlaced) {
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
    return order;
  }
  // For a height of 10 the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9.
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) order.push_back(y);
  return order;
}

}  // namespace

RgbaCanvas DecodeGifFirstFrame(std::span<const std::uint8_t> bytes) {
  const GifLayout layout = WalkGif(bytes);
  // WalkGif raises an error when there is no image, so front() has an element.
  const GifFrame& frame = layout.frames.front();
  RgbaCanvas canvas;
  canvas.width = layout.screenWidth;
  canvas.height = layout.screenHeight;
  if (canvas.width == 0 || canvas.height == 0) {
    canvas.width = frame.left + frame.width;
    canvas.height = frame.top + frame.height;
  }
  // The walk checked the frame's own size, not its offset: a frame 1 pixel wide at left 65535
  // makes a canvas 65536 wide, which is refused here.
  CheckImageSize("GIF", static_cast<std::uint64_t>(canvas.width), static_cast<std::uint64_t>(canvas.height));

  MemorySource source{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadFromMemory, &error));
  if (!gif) RaiseGifError(error);
  GifRecordType record = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) RaiseGifError(gif->Error);
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) RaiseGifError(gif->Error);
      // The extension has to be read to its end, where giflib sets the block to null, before the
      // next record type can be asked for.
      while (block != nullptr)
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) RaiseGifError(gif->Error);
    } else if (record == TERMINATE_RECORD_TYPE) {
      RaiseImageError("GIF file without an image");
    }
  } while (record != IMAGE_DESC_RECORD_TYPE);
  if (DGifGetImageDesc(gif.get()) == GIF_ERROR) RaiseGifError(gif->Error);

  // Colours and transparency come from our own walk, which has validated them.
  const GifColorTable& table = layout.tables[frame.table];
  const std::uint8_t* colors = bytes.data() + table.offset;
  // Indices run from 0 to 255, so -1 matches none of them.
  int transparent = -1;
  if (frame.graphicControl >= 0 && layout.graphicControls[frame.graphicControl].transparent)
    transparent = layout.graphicControls[frame.graphicControl].transparentIndex;

  // Zero is transparent black; pixels skipped below simply keep it.
  canvas.rgba.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 4, 0);
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
  // A frame 20 wide at left 90 shows 10 columns on a canvas 100 wide; one that starts past the
  // right edge shows none.
  const int visibleWidth = std::max(0, std::min(frame.width, canvas.width - frame.left));
  for (int y : StoredRowOrder(frame.height, frame.interlaced)) {
    // The LZW data is one continuous stream, so a row below the canvas must still be decoded
    // before it is dropped; interlaced rows after it may be visible.
    if (DGifGetLine(gif.get(), line.data(), frame.width) == GIF_ERROR) RaiseGifError(gif->Error);
    const int row = frame.top + y;
    if (row >= canvas.height) continue;
    std::uint8_t* out = canvas.rgba.data() + (static_cast<std::size_t>(row) * canvas.width + frame.left) * 4;
    for (int x = 0; x < visibleWidth; ++x, out += 4) {
      const int index = line[x];
      if (index == transparent || index >= table.entries) continue;
      std::memcpy(out, colors + index * 3, 3);
      out[3] = 255;
    }
  }
  return canvas;
}

}  // namespace imaging
