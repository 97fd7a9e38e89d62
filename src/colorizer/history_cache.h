#pragma once
// What a Colorizer wrote last, for the theme editor's chains and the colour band's refreshes:
// the file's identity and, after a JPEG, its pixels. When the next run's source is that file,
// unchanged, the run starts from the pixels instead of decoding the lossy file again, so n
// chained runs cost one decode and one encode's loss.

#include <optional>

#include "colorizer/image_file.h"
#include "colorizer/jpeg_recolor.h"

namespace colorizer {

class HistoryCache {
 public:
  // `pixels` empty after a run on a lossless format.
  void Keep(const FileIdentity& written, std::optional<JpegPixels> pixels);
  bool HasWritten() const { return m_written.has_value(); }

  // Whether `file` is the one written last, unchanged since.
  bool Wrote(const std::optional<FileIdentity>& file) const;

  // The kept pixels when `source` is the file written last, unchanged. They leave the cache
  // either way: a run that fails halfway leaves them half recoloured.
  std::optional<JpegPixels> Take(const std::optional<FileIdentity>& source);

 private:
  std::optional<FileIdentity> m_written;
  std::optional<JpegPixels> m_pixels;
};

}  // namespace colorizer
