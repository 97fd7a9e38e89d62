/*
 * Remembers the last file written and hands out its pixels at most once.
 */
#include "colorizer/history_cache.h"

#include <utility>

namespace colorizer {

void HistoryCache::Keep(const FileIdentity& written, std::optional<JpegPixels> pixels) {
  m_written = written;
  m_pixels = std::move(pixels);
}

bool HistoryCache::Wrote(const std::optional<FileIdentity>& file) const {
  // A default FileIdentity has inode 0, so one never filled in matches nothing.
  return file && m_written && m_written->inode != 0 && *file == *m_written;
}

std::optional<JpegPixels> HistoryCache::Take(const std::optional<FileIdentity>& source) {
  // Only the pixels go; m_written stays for later Wrote calls.
  std::optional<JpegPixels> pixels = std::exchange(m_pixels, std::nullopt);
  if (!Wrote(source)) return std::nullopt;
  return pixels;
}

}  // namespace colorizer
