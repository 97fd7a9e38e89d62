#include "imaging/jpeg_picture.h"

#include <sys/mman.h>

#include <cstdint>
#include <utility>

#include "win/vb_error.h"

namespace imaging {

namespace {

constexpr std::uintptr_t kHugePage = 2u << 20;

// A large photo's fresh pixels fault in a 4 KiB page at a time, which costs nearly as much as
// decoding into them; in huge pages the first touches cost a fraction of that.
void AskForHugePages(const std::vector<std::uint8_t>& pixels) {
  const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
  const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (start + pixels.capacity()) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

Picture JpegPicture(JpegReader& reader, std::vector<std::uint8_t> pixels) {
  Picture picture;
  picture.format = ImageFormat::Jpeg;
  picture.width = reader.Info().width;
  picture.height = reader.Info().height;
  picture.widthHimetric = PixelsToHimetric(picture.width);
  picture.heightHimetric = PixelsToHimetric(picture.height);
  reader.OutputRgba();
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 4;
  const std::size_t size = stride * static_cast<std::size_t>(picture.height);
  picture.rgba = std::move(pixels);
  // Grown, the old pixels would be copied for nothing.
  if (picture.rgba.size() < size) picture.rgba.clear();
  if (picture.rgba.capacity() < size) {
    picture.rgba.reserve(size);
    AskForHugePages(picture.rgba);
  }
  picture.rgba.resize(size);
  const std::span<std::uint8_t> rows(picture.rgba);
  for (int row = 0; row < picture.height;) {
    const int got = reader.ReadRows(rows.subspan(static_cast<std::size_t>(row) * stride), stride, picture.height - row);
    if (got == 0) throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
    row += got;
  }
  return picture;
}

}  // namespace imaging
