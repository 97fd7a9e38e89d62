// The BMP reader and the in-place colour replacement.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/bmp_codec.h"
#include "win/vb_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    const imaging::BmpLayout layout = imaging::WalkBmp(bytes);
    const std::vector<std::uint8_t> rgba = imaging::DecodeBmp(bytes, layout);
    if (layout.bitCount > 8) {
      // Replacing the colours with the decoded ones must leave the file as it was.
      std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
      imaging::ReplaceBmpColors(copy, layout, rgba);
      if (!std::equal(copy.begin(), copy.end(), bytes.begin())) __builtin_trap();
    }
  } catch (const win::VbError&) {
  }
  return 0;
}
