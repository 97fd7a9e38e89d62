/*
 * Follows the LZW codes of a GIF frame without storing any strings, and raises an error for a
 * literal beyond the frame's colour table or a code that cannot occur at its place.
 * CheckGifIndices picks the frames, CheckFrame keeps the code width and the next free table entry
 * in step with the stream, and CodeReader joins the sub-blocks into codes of that width.
 */
#include "colorizer/gif_index_check.h"

#include <cstddef>
#include <string>

#include "win/vb_error.h"

namespace colorizer {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;

// The bits of a frame's data sub-blocks, least significant first, as LZW codes.
class CodeReader {
 public:
  CodeReader(std::span<const std::uint8_t> file, std::size_t dataOffset, std::size_t dataEnd)
      : m_file(file), m_next(dataOffset), m_end(dataEnd) {}

  // False once the data runs out before a whole code.
  bool Read(int bits, int& code) {
    while (m_bitCount < bits) {
      if (m_blockLeft == 0) {
        if (m_next >= m_end) return false;
        m_blockLeft = m_file[m_next++];
        // An empty sub-block ends the data. Moving m_next to the end makes any later Read fail as
        // well.
        if (m_blockLeft == 0) {
          m_next = m_end;
          return false;
        }
        continue;
      }
      if (m_next >= m_end) return false;
      m_buffer |= static_cast<std::uint32_t>(m_file[m_next++]) << m_bitCount;
      m_bitCount += 8;
      --m_blockLeft;
    }
    code = static_cast<int>(m_buffer & ((1u << bits) - 1));
    m_buffer >>= bits;
    m_bitCount -= bits;
    return true;
  }

 private:
  std::span<const std::uint8_t> m_file;
  std::size_t m_next;
  std::size_t m_end;
  std::size_t m_blockLeft = 0;
  std::uint32_t m_buffer = 0;
  int m_bitCount = 0;
};

[[noreturn]] void RaiseCorrupt(std::size_t frame) {
  throw win::VbError(win::vbErrInvalidPicture, "Corrupt GIF image data in frame " + std::to_string(frame + 1));
}

void CheckFrame(std::span<const std::uint8_t> file, const imaging::GifFrame& frame, int entries, std::size_t index) {
  const int clear = 1 << frame.lzwMinimumCodeSize;
  const int endOfData = clear + 1;
  CodeReader reader(file, frame.dataOffset, frame.dataEnd);
  // For a minimum code size of 2, clear is 4, endOfData 5, the first free entry 6 and the starting
  // width 3 bits.
  int bits = frame.lzwMinimumCodeSize + 1;
  int next = clear + 2;
  bool first = true;
  // Data that runs out without an end code just ends the loop and raises nothing.
  for (int code = 0; reader.Read(bits, code);) {
    if (code == clear) {
      bits = frame.lzwMinimumCodeSize + 1;
      next = clear + 2;
      first = true;
      continue;
    }
    if (code == endOfData) return;
    // A code equal to next is valid, as it names the entry that this very code completes. Straight
    // after a clear there is no entry to name, so only literals pass.
    if (code > next || (first && code >= clear)) RaiseCorrupt(index);
    if (code < clear && code >= entries)
      throw win::VbError(win::vbErrInvalidPicture, "GIF pixel index " + std::to_string(code) + " in frame " +
                                                       std::to_string(index + 1) + " outside the colour table of " +
                                                       std::to_string(entries) + " entries");
    if (first) {
      first = false;
      continue;
    }
    // Each code after the first adds a table entry; the code width grows when the table
    // reaches the next power of two, up to 12 bits, after which the table stays full.
    if (next < kMaxCodes) {
      ++next;
      // With a minimum code size of 2, next goes from 6 to 8 after two more codes, and 8 is 1 <<
      // 3, so the following code is read with 4 bits.
      if (next == 1 << bits && bits < kMaxCodeBits) ++bits;
    }
  }
}

}  // namespace

void CheckGifIndices(std::span<const std::uint8_t> file, const imaging::GifLayout& layout) {
  for (std::size_t i = 0; i < layout.frames.size(); ++i) {
    const imaging::GifFrame& frame = layout.frames[i];
    const int entries = layout.tables[static_cast<std::size_t>(frame.table)].entries;
    // A code size of 8 has 256 literals, so a frame with a 128-entry table is followed and one
    // with 256 entries is skipped.
    if ((1 << frame.lzwMinimumCodeSize) > entries) CheckFrame(file, frame, entries, i);
  }
}

}  // namespace colorizer
