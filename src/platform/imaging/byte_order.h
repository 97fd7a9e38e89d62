/*
 * Builds and splits integers byte by byte with shifts, so the result depends neither on the
 * machine's byte order nor on the alignment of the offset. No range is checked: the caller has to
 * make sure that the whole field lies inside the span.
 */
#pragma once
// Multi-byte fields of the file formats, read and written at a byte offset.

#include <cstddef>
#include <cstdint>
#include <span>

namespace imaging {

inline std::uint32_t LoadBe32(std::span<const std::uint8_t> b, std::size_t at) {
  // Bytes are widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24 would
  // not fit a signed int.
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

inline void StoreBe32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v >> 24);
  b[at + 1] = static_cast<std::uint8_t>(v >> 16);
  b[at + 2] = static_cast<std::uint8_t>(v >> 8);
  b[at + 3] = static_cast<std::uint8_t>(v);
}

inline std::uint16_t LoadLe16(std::span<const std::uint8_t> b, std::size_t at) {
  // Bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline std::uint32_t LoadLe32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}

inline void StoreLe16(std::span<std::uint8_t> b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

inline void StoreLe32(std::span<std::uint8_t> b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace imaging
