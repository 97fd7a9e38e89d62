#pragma once
// Bounds-checked reading of a file held in memory; running past the end raises the
// format's truncation error, so the walkers never read outside the buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "imaging/image_error.h"

namespace imaging {

class ByteCursor {
 public:
  ByteCursor(std::span<const std::uint8_t> bytes, std::string truncatedMessage)
      : m_bytes(bytes), m_truncated(std::move(truncatedMessage)) {}

  std::size_t Offset() const { return m_offset; }
  std::size_t Remaining() const { return m_bytes.size() - m_offset; }
  bool AtEnd() const { return m_offset == m_bytes.size(); }

  void Need(std::size_t count) const {
    if (count > Remaining()) RaiseImageError(m_truncated);
  }
  void Skip(std::size_t count) {
    Need(count);
    m_offset += count;
  }
  std::uint8_t U8() {
    Need(1);
    return m_bytes[m_offset++];
  }
  std::uint16_t U16Le() {
    Need(2);
    const std::uint16_t value = static_cast<std::uint16_t>(m_bytes[m_offset] | m_bytes[m_offset + 1] << 8);
    m_offset += 2;
    return value;
  }

 private:
  std::span<const std::uint8_t> m_bytes;
  std::string m_truncated;
  std::size_t m_offset = 0;
};

}  // namespace imaging
