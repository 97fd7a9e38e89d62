#pragma once
// JPEG recolouring: decode, recolour and encode row band by row band, each stage on a thread
// of its own for large images. The pixels written last are kept, so that a
// chain of runs on one image decodes once and loses quality only to the last encode.

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "colorizer/color_transform.h"
#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_types.h"
#include "imaging/jpeg_writer.h"

namespace colorizer {

// Leaves new elements uninitialised: a whole image's rows are written before they are read,
// and clearing them first would cost a pass over memory before the decoder starts.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  using std::allocator<T>::allocator;
};

// A JPEG's pixels as the last run wrote them: R, G, B (or grey) rows of the source's size,
// with the source's colour space, sampling and markers for the next encode.
struct JpegPixels {
  imaging::JpegInfo info;
  std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> samples;
};

// The encoder settings of a run: the source's size, colour space, sampling and markers.
imaging::JpegWriteSettings JpegWriteSettingsFor(const imaging::JpegInfo& info, int quality);

// Decodes `file` into `pixels` (replacing what it held), recolours and encodes it at
// `quality`, telling `watch` the bytes as they are encoded. Raises win::VbError(481) for a
// file the reader rejects; `pixels` is then meaningless.
std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      JpegPixels& pixels, const imaging::OutputWatch& watch = {});

// The same for a single run, keeping nothing: a large image is then held only band by band.
std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      const imaging::OutputWatch& watch = {});

// The same over the bytes of a file as `source` gives them, keeping the pixels in `kept` when
// there is one.
std::vector<std::uint8_t> RecolorJpeg(imaging::JpegByteSource& source, const ColorTransform& transform, int quality,
                                      JpegPixels* kept, const imaging::OutputWatch& watch);

// Recolours `pixels` in place and encodes them at `quality`, telling `watch` as above.
std::vector<std::uint8_t> RecolorJpeg(JpegPixels& pixels, const ColorTransform& transform, int quality,
                                      const imaging::OutputWatch& watch = {});

}  // namespace colorizer
