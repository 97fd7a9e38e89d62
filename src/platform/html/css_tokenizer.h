#pragma once
// The CSS tokenizer of CSS Syntax Level 3, working on bytes: every byte from 0x80 up counts as
// a non-ASCII code point, so UTF-8 and Windows-1252 text pass through unchanged. Comments are
// consumed between tokens and never become tokens themselves.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace html {

enum class CssTokenType {
  Ident,
  Function,  // value: the name without "("
  AtKeyword,
  Hash,
  String,
  BadString,
  Url,
  BadUrl,
  Delim,
  Number,
  Percentage,
  Dimension,  // value: the unit
  Whitespace,
  Cdo,
  Cdc,
  Colon,
  Semicolon,
  Comma,
  OpenSquare,
  CloseSquare,
  OpenParen,
  CloseParen,
  OpenCurly,
  CloseCurly,
};

struct CssToken {
  CssTokenType type;
  // The token's bytes in the source: [begin, end).
  std::size_t begin = 0;
  std::size_t end = 0;
  // Names with their escapes resolved (encoded as UTF-8), the contents of strings and urls;
  // empty for the other kinds. A NUL becomes U+FFFD, as the input preprocessing asks.
  std::string value;
};

std::vector<CssToken> TokenizeCss(std::string_view css);

}  // namespace html
