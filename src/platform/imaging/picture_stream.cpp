/*
 * Decodes a JPEG on a second thread while its bytes are still arriving. Append queues copies under
 * the mutex and NextBytes hands them to the decoder, waiting when none are left. Finish joins the
 * thread, then uses its picture only if the queued bytes equal the finished file.
 */
#include "imaging/picture_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "imaging/image_format.h"
#include "imaging/jpeg_picture.h"

namespace imaging {

PictureStream::~PictureStream() {
  End();
  if (m_decoder.joinable()) m_decoder.join();
}

void PictureStream::Append(std::span<const std::uint8_t> bytes) noexcept {
  if (bytes.empty()) return;
  try {
    bool first = false;
    {
      std::lock_guard lock(m_mutex);
      if (m_lost) return;
      first = m_chunks.empty();
      m_chunks.emplace_back(bytes.begin(), bytes.end());
    }
    m_more.notify_one();
    // Only the first chunk decides whether a thread starts.
    if (first && DetectFormat(bytes) == ImageFormat::Jpeg) m_decoder = std::thread([this] { Decode(); });
  } catch (...) {
    // Out of memory or threads: the finished file gives the picture.
    std::lock_guard lock(m_mutex);
    m_lost = true;
    m_ended = true;
    m_more.notify_one();
  }
}

void PictureStream::End() noexcept {
  {
    std::lock_guard lock(m_mutex);
    m_ended = true;
  }
  m_more.notify_one();
}

std::span<const std::uint8_t> PictureStream::NextBytes() noexcept {
  std::unique_lock lock(m_mutex);
  m_more.wait(lock, [&] { return m_given < m_chunks.size() || m_ended; });
  // A lost append ends the input at once, even with chunks still queued, because the bytes would
  // have a gap.
  if (m_lost || m_given == m_chunks.size()) return {};
  return m_chunks[m_given++];
}

void PictureStream::Decode() noexcept {
  try {
    JpegReader reader(*this);
    m_picture = JpegPicture(reader, std::move(m_pixels));
  } catch (...) {
    // Whatever failed here fails again, and is reported, when the finished file is decoded.
  }
}

bool PictureStream::Holds(std::span<const std::uint8_t> file) const {
  std::size_t at = 0;
  for (const std::vector<std::uint8_t>& chunk : m_chunks) {
    // `at` never exceeds the file's size, so the subtraction cannot wrap, and testing it first
    // keeps memcmp inside the file.
    if (chunk.size() > file.size() - at || std::memcmp(chunk.data(), file.data() + at, chunk.size()) != 0) return false;
    at += chunk.size();
  }
  return at == file.size();
}

Picture PictureStream::Finish(std::span<const std::uint8_t> file) {
  End();
  // After the join, m_picture and m_chunks can be read without the lock.
  if (m_decoder.joinable()) m_decoder.join();
  if (!m_picture || m_lost || !Holds(file)) return LoadPicture(file);
  Picture picture = std::move(*m_picture);
  m_picture.reset();
  return picture;
}

}  // namespace imaging
