// The PNG chunk walker, the decoder with palettes expanded, and the encoder fed with the
// decoded image and its carried chunks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/png_codec.h"
#include "imaging/png_walker.h"
#include "win/vb_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    const imaging::PngLayout layout = imaging::WalkPng(bytes);
    if (layout.palette >= 0) {
      // A recolouring rewrites the palette in place and mends its CRC.
      std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
      const imaging::PngChunk& plte = layout.chunks[layout.palette];
      for (std::size_t i = 0; i < plte.length; ++i) copy[plte.DataOffset() + i] ^= 0x5A;
      imaging::UpdatePngCrc(copy, plte);
      imaging::WalkPng(copy);
    }
    const imaging::PngImage image = imaging::DecodePng(bytes, true);
    const std::vector<std::uint8_t> encoded = imaging::EncodePng(image);
    if (imaging::DecodePng(encoded).pixels != image.pixels) __builtin_trap();
  } catch (const win::VbError&) {
  }
  return 0;
}
