// The JPEG reader, and the writer fed with what the reader gives: geometry, sampling and
// markers of the hostile file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"
#include "win/vb_error.h"

namespace {

// Larger images are valid but only slow the search down; their headers are still read.
constexpr std::uint64_t kMaxFuzzPixels = 4'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    imaging::JpegReader reader(std::span<const std::uint8_t>(data, size));
    const imaging::JpegInfo& info = reader.Info();
    if (static_cast<std::uint64_t>(info.width) * info.height > kMaxFuzzPixels) return 0;
    const std::size_t stride = static_cast<std::size_t>(info.width) * reader.OutputComponents();
    std::vector<std::uint8_t> pixels(stride * info.height);
    int row = 0;
    while (int got = reader.ReadRows(std::span(pixels).subspan(row * stride), stride, 16)) row += got;
    if (row != info.height) __builtin_trap();

    imaging::JpegWriter writer({.width = info.width,
                                .height = info.height,
                                .colorSpace = info.colorSpace,
                                .sampling = info.sampling,
                                .quality = 50,
                                .markers = info.markers});
    writer.WriteRows(pixels, stride, info.height);
    const std::vector<std::uint8_t> copy = writer.Finish();
    imaging::JpegReader again(copy);
    if (again.Info().width != info.width || again.Info().markers.size() < info.markers.size()) __builtin_trap();
  } catch (const win::VbError&) {
  }
  return 0;
}
