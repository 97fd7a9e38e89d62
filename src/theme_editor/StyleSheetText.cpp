/*
 * Takes file names out of url(...) values by moving a start and an end position towards each
 * other, with blanks skipped through IgnoreWhiteSpaces.
 */
#include "theme_editor/StyleSheetText.h"

#include <string_view>

#include "win/ansi_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\v'; }

bool IsQuote(char c) { return c == '\'' || c == '"'; }

}  // namespace

int IgnoreWhiteSpaces(const std::string& text, int start) {
  if (start < 1) start = 1;
  for (std::size_t i = static_cast<std::size_t>(start) - 1; i < text.size(); ++i)
    if (!IsBlank(text[i])) return static_cast<int>(i) + 1;
  return 0;
}

std::string TrimWhiteSpaces(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::optional<std::string> ExtractUrlFileName(const std::string& value) {
  // Positions below are 1-based; at(p) is the character at p.
  auto at = [&value](int p) { return value[static_cast<std::size_t>(p) - 1]; };
  if (value.size() < 3 || !win::EqualsIgnoreCase(std::string_view(value).substr(0, 3), "url")) return std::nullopt;
  // Starts right after "url", so a blank before the bracket is accepted.
  int p = IgnoreWhiteSpaces(value, 4);
  if (p == 0 || at(p) != '(') return std::nullopt;
  p = IgnoreWhiteSpaces(value, p + 1);
  if (p == 0) return std::nullopt;
  const std::size_t close = value.find(')', static_cast<std::size_t>(p) - 1);
  if (close == std::string::npos) return std::nullopt;
  // The 0-based index of ")" equals the 1-based position before it. For url('abanner.gif') q
  // starts at 17, the closing quote, and moves to 16; p moves from 5 to 6, leaving 11 characters.
  int q = static_cast<int>(close);  // the position just before ")"
  while (p <= q && IsQuote(at(p))) ++p;
  while (q >= p && IsQuote(at(q))) --q;
  // url() and url('') have the right form but name nothing, so they give "" rather than no value.
  if (q < p) return std::string();
  return TrimWhiteSpaces(value.substr(static_cast<std::size_t>(p) - 1, static_cast<std::size_t>(q - p + 1)));
}
