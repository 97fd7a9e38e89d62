#pragma once
// The pixels of the JPEG a Colorizer wrote last, for the theme editor's chains: when the next
// run's source is that file, unchanged, the run starts from these pixels instead of decoding
// the lossy file again, so n chained runs cost one decode and one encode's loss.

#include <optional>

#include "colorizer/image_file.h"
#include "colorizer/jpeg_recolor.h"

namespace colorizer {

class HistoryCache {
 public:
  void Keep(const FileIdentity& written, JpegPixels pixels);
  bool HoldsPixels() const { return m_pixels.has_value(); }

  // The kept pixels when `source` is still the file they were written to. They leave the
  // cache either way: a run that fails halfway leaves them half recoloured.
  std::optional<JpegPixels> Take(const std::optional<FileIdentity>& source);

 private:
  FileIdentity m_written;
  std::optional<JpegPixels> m_pixels;
};

}  // namespace colorizer
