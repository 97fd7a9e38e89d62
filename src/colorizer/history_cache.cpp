#include "colorizer/history_cache.h"

#include <utility>

namespace colorizer {

void HistoryCache::Keep(const FileIdentity& written, JpegPixels pixels) {
  m_written = written;
  m_pixels = std::move(pixels);
}

std::optional<JpegPixels> HistoryCache::Take(const std::optional<FileIdentity>& source) {
  std::optional<JpegPixels> pixels = std::exchange(m_pixels, std::nullopt);
  if (!pixels || !source || *source != m_written || m_written.inode == 0) return std::nullopt;
  return pixels;
}

}  // namespace colorizer
