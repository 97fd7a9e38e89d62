#pragma once
// A streaming JPEG decoder over libjpeg-turbo with the settings djpeg uses by default
// (integer slow DCT, fancy upsampling), so that callers can decode, change and encode a
// photo row band by row band without holding more than one copy of its pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "imaging/jpeg_planes.h"
#include "imaging/jpeg_types.h"

namespace imaging {

// Where a reader takes a file's bytes from while the file is still being made: each call gives
// the next bytes, waiting for them as long as it takes; an empty span is the end of the file.
// What it gives must stay in place until the next call.
class JpegByteSource {
 public:
  virtual std::span<const std::uint8_t> NextBytes() noexcept = 0;

 protected:
  ~JpegByteSource() = default;
};

class JpegReader {
 public:
  // Reads the header from `bytes`, which must outlive the reader. Raises win::VbError(481)
  // for a file that is not a JPEG, is truncated or corrupt, is CMYK or YCCK, or exceeds
  // the size bounds; libjpeg's own message names the problem.
  explicit JpegReader(std::span<const std::uint8_t> bytes);
  // The same over bytes that arrive from `source` (which must outlive the reader); the header
  // is read as soon as its bytes are there.
  explicit JpegReader(JpegByteSource& source);
  ~JpegReader();
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  const JpegInfo& Info() const noexcept;
  // Bytes per pixel of the rows read: 1 for Grey, 3 (R, G, B) otherwise, 4 after OutputRgba.
  int OutputComponents() const noexcept;
  // Rows come as R, G, B, A (A 255) whatever the colour space, as a picture holds them; before
  // the first ReadRows.
  void OutputRgba() noexcept;
  int RowsRead() const noexcept;

  // Decodes up to `maxRows` further rows into `out`, row i starting at i * stride (stride at
  // least width * OutputComponents()). Returns the rows decoded, 0 once all are read. Data
  // that ends early or is corrupt raises win::VbError(481) rather than yielding grey rows.
  int ReadRows(std::span<std::uint8_t> out, std::size_t stride, int maxRows);

  // The component planes as the decoder holds them; nothing for a sampling that only
  // ReadRows handles.
  const std::optional<JpegPlaneLayout>& PlaneLayout() const noexcept;
  // Instead of ReadRows, from the first row on: decodes the next row of MCUs without
  // upsampling or colour conversion, component c's plane rows into planes[c][0],
  // planes[c][1], ... (mcuRows / verticalRatio of them, PaddedWidth() bytes each). Returns
  // the image rows they stand for, 0 once all are read; raises as ReadRows does.
  int ReadPlaneRows(std::uint8_t** const* planes);

 private:
  struct State;
  // Bytes from `source` when there is one, else from `bytes`.
  JpegReader(std::span<const std::uint8_t> bytes, JpegByteSource* source);
  std::unique_ptr<State> m_state;
};

}  // namespace imaging
