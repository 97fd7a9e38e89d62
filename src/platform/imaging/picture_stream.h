#pragma once
// A picture decoded from a file's bytes while the file is still being made, so that it is ready
// about when the file is. A JPEG is decoded on a thread of its own that reads the bytes as they
// are appended and waits for the next ones; any other format, and whatever the stream could not
// decode, is decoded from the finished file, as LoadPicture does.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "imaging/jpeg_reader.h"
#include "imaging/picture.h"

namespace imaging {

class PictureStream final : JpegByteSource {
 public:
  // A JPEG is decoded into `pixels` when they are of its size: a picture's pixels that are
  // shown no more, whose pages were touched already. A fresh buffer's first touches cost about
  // as much as the decode itself, and would hold it back behind the bytes.
  explicit PictureStream(std::vector<std::uint8_t> pixels = {}) : m_pixels(std::move(pixels)) {}
  // A decode still waiting for bytes ends without a picture.
  ~PictureStream();
  PictureStream(const PictureStream&) = delete;
  PictureStream& operator=(const PictureStream&) = delete;

  // The file's next bytes, in order, from one thread at a time. Never raises: bytes that cannot
  // be kept leave the picture to the finished file.
  void Append(std::span<const std::uint8_t> bytes) noexcept;

  // Once every Append has returned: the picture of `file`, the finished file. It is the one
  // decoded while the bytes were appended when they are exactly `file`, else `file` decoded
  // anew. Raises as LoadPicture(bytes).
  Picture Finish(std::span<const std::uint8_t> file);

 private:
  std::span<const std::uint8_t> NextBytes() noexcept override;
  void Decode() noexcept;
  void End() noexcept;
  bool Holds(std::span<const std::uint8_t> file) const;

  std::mutex m_mutex;
  std::condition_variable m_more;
  // Each append's own copy, so that what the decoder was given never moves.
  std::vector<std::vector<std::uint8_t>> m_chunks;
  std::size_t m_given = 0;  // chunks given to the decoder
  bool m_ended = false;
  bool m_lost = false;                 // an append could not be kept
  std::vector<std::uint8_t> m_pixels;  // the decoder's
  std::optional<Picture> m_picture;    // the decoder's, read once it is joined
  std::thread m_decoder;
};

}  // namespace imaging
