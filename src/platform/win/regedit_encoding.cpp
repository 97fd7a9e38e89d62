#include "regedit_encoding.h"

#include <algorithm>
#include <cstdio>

#include "ansi_text.h"

namespace win {
namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

char16_t UnitAt(std::string_view bytes, std::size_t i) {
  return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
}

// Decodes the UTF-16 little-endian `bytes` into ANSI. On failure `failedAt` is the offset of the
// character without an ANSI byte, `codePoint` what it was, or `failedAt` is the size for an odd one.
bool DecodeUtf16(std::string_view bytes, std::string& ansi, std::size_t& failedAt, char32_t& codePoint) {
  ansi.clear();
  ansi.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    failedAt = i;
    codePoint = UnitAt(bytes, i);
    if (codePoint >= 0xD800 && codePoint < 0xDC00 && i + 3 < bytes.size()) {
      const char16_t low = UnitAt(bytes, i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    const int byte = AnsiByteOf(codePoint);  // none for a surrogate left alone
    if (byte < 0) return false;
    ansi += static_cast<char>(byte);
  }
  failedAt = bytes.size();
  return bytes.size() % 2 == 0;
}

bool Refuse(RegeditError& error, std::size_t line, std::string what) {
  error.line = line;
  error.what = std::move(what);
  return false;
}

}  // namespace

bool DecodeRegeditFile(std::string_view bytes, std::string& decoded, bool& unicode, RegeditError& error) {
  decoded.clear();
  unicode = false;
  if (bytes.starts_with(kUtf8Mark))
    return Refuse(error, 1, "the file is UTF-8 text with a byte-order mark; regedit reads ANSI or UTF-16 text");
  if (bytes.starts_with(kUtf16BigEndianMark))
    return Refuse(error, 1, "the file is big-endian UTF-16 text; regedit reads little-endian UTF-16 text");
  if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0')
    return Refuse(error, 1, "the file is UTF-16 text without its byte-order mark");
  if (!bytes.starts_with(kUtf16Mark)) return true;
  unicode = true;

  const std::string_view units = bytes.substr(kUtf16Mark.size());
  std::size_t failedAt = 0;
  char32_t codePoint = 0;
  if (DecodeUtf16(units, decoded, failedAt, codePoint)) return true;
  // The characters before the failure are decoded already: their line breaks count the line.
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), '\n'));
  if (failedAt == units.size()) return Refuse(error, line, "the UTF-16 text ends in half a character");
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return Refuse(error, line, std::string("a character that Windows-1252 cannot hold (") + name + ")");
}

bool AnsiFromUtf16(std::string_view bytes, std::string& ansi) {
  std::size_t failedAt = 0;
  char32_t codePoint = 0;
  return DecodeUtf16(bytes, ansi, failedAt, codePoint);
}

}  // namespace win
