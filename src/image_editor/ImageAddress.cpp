/*
 * Turns file addresses into Windows disk paths and decodes percent escapes; the two functions are
 * independent, and the path keeps its escapes.
 */
#include "image_editor/ImageAddress.h"

#include <algorithm>

#include "win/ansi_text.h"

namespace image_address {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> DiskPathOfFileAddress(std::string_view address) {
  constexpr std::string_view kFileScheme = "file:///";
  if (address.size() < kFileScheme.size() || !win::EqualsIgnoreCase(address.substr(0, kFileScheme.size()), kFileScheme))
    return std::nullopt;
  std::string path(address.substr(kFileScheme.size()));
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string DecodePercentEscapes(std::string_view address) {
  std::string decoded;
  decoded.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Both digits must lie inside the text: a final "%4" fails the length test and is copied as
    // written.
    const int high = address[i] == '%' && i + 2 < address.size() ? HexDigit(address[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(address[i + 2]) : -1;
    if (low >= 0) {
      decoded += static_cast<char>(high * 16 + low);
      // Steps over the digits, so "%2541" gives "%41" and not "A".
      i += 2;
    } else {
      decoded += address[i];
    }
  }
  return decoded;
}

}  // namespace image_address
