// The GIF block walker and the first-frame decode through giflib, as the picture loader
// and the recolouring of colour tables use them.

#include <cstddef>
#include <cstdint>
#include <span>

#include "imaging/gif_walker.h"
#include "imaging/picture.h"
#include "win/vb_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    const imaging::GifLayout layout = imaging::WalkGif(bytes);
    // What a recolouring relies on: every reported table lies inside the file.
    for (const imaging::GifColorTable& table : layout.tables)
      if (table.offset + static_cast<std::size_t>(table.entries) * 3 > size) __builtin_trap();
    const imaging::Picture picture = imaging::LoadPicture(bytes);
    if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) __builtin_trap();
  } catch (const win::VbError&) {
  }
  return 0;
}
