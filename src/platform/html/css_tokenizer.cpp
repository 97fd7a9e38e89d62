/*
 * Cuts style sheet text into CSS tokens in one pass from left to right. Run skips comments, lets
 * Next read one token by its first byte, and stamps the token with its start and end in the text.
 * The Consume methods share the position m_pos and expect it at a fixed place, such as just after
 * a backslash or an opening parenthesis, so the order of calls matters. Bad input never stops the
 * pass: it turns into BadString, BadUrl or Delim tokens.
 */
#include "html/css_tokenizer.h"

#include <cstdint>

namespace html {
namespace {

// Lies outside the byte values 0 to 255, so the character tests below all reject it and loops
// built on them stop at the end of the text.
constexpr int kEof = -1;

bool IsNewline(int c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsWhitespace(int c) { return IsNewline(c) || c == '\t' || c == ' '; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// A NUL is read as U+FFFD, which is not ASCII.
bool IsNonAscii(int c) { return c >= 0x80 || c == 0; }
bool IsIdentStart(int c) { return IsLetter(c) || IsNonAscii(c) || c == '_'; }
bool IsIdentChar(int c) { return IsIdentStart(c) || IsDigit(c) || c == '-'; }
bool IsNonPrintable(int c) { return (c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }
// A backslash at the very end passes too, since kEof is no newline; ConsumeEscape then supplies
// U+FFFD.
bool IsValidEscape(int first, int second) { return first == '\\' && !IsNewline(second); }

// Call it for hex digits only. Setting bit 0x20 folds upper case to lower: 'F' becomes 'f', which
// gives 15.
int HexValue(int c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Writes UTF-8; zero, surrogates and values above 0x10FFFF become U+FFFD. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Bytes other than NUL are kept as they are, whatever their encoding.
void AppendByte(std::string& out, int c) {
  if (c == 0) {
    AppendCodePoint(out, 0xFFFD);
  } else {
    out += static_cast<char>(c);
  }
}

// Positions are filled in by the caller of Next().
CssToken Make(CssTokenType type, std::string value = {}) { return CssToken{type, 0, 0, std::move(value)}; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view css) : m_css(css) {}

  std::vector<CssToken> Run() {
    std::vector<CssToken> tokens;
    tokens.reserve(m_css.size() / 2 + 1);  // CSS averages a token every two to three bytes
    for (;;) {
      SkipComments();
      // Tested after the comments, since one may reach to the end of the text, and Next needs at
      // least one byte to read.
      if (m_pos >= m_css.size()) break;
      const std::size_t begin = m_pos;
      CssToken token = Next();
      token.begin = begin;
      token.end = m_pos;
      tokens.push_back(std::move(token));
    }
    return tokens;
  }

 private:
  // The cast to unsigned char keeps bytes from 0x80 up positive; as a signed char, 0xFF would be
  // -1 and look like the end of the text.
  int At(std::size_t ahead) const {
    const std::size_t i = m_pos + ahead;
    return i < m_css.size() ? static_cast<unsigned char>(m_css[i]) : kEof;
  }

  // CR LF is one newline.
  void ConsumeNewline() { m_pos += (At(0) == '\r' && At(1) == '\n') ? 2 : 1; }

  void SkipComments() {
    // A loop, because comments may follow each other directly.
    while (At(0) == '/' && At(1) == '*') {
      const std::size_t close = m_css.find("*/", m_pos + 2);
      m_pos = close == std::string_view::npos ? m_css.size() : close + 2;
    }
  }

  // Looks at up to three bytes without moving. "-a", "--" and "-\41" start a name; "-1" does not.
  bool StartsIdentifier(std::size_t ahead) const {
    const int c = At(ahead);
    if (c == '-') {
      const int next = At(ahead + 1);
      return IsIdentStart(next) || next == '-' || IsValidEscape(next, At(ahead + 2));
    }
    if (c == '\\') return IsValidEscape(c, At(ahead + 1));
    return IsIdentStart(c);
  }

  bool StartsNumber() const {
    const int c = At(0);
    // A sign or a point needs a digit behind it: "+.5" is a number, "+." is not.
    if (c == '+' || c == '-') return IsDigit(At(1)) || (At(1) == '.' && IsDigit(At(2)));
    if (c == '.') return IsDigit(At(1));
    return IsDigit(c);
  }

  // After the backslash.
  void ConsumeEscape(std::string& out) {
    const int c = At(0);
    if (c == kEof) {
      AppendCodePoint(out, 0xFFFD);
      return;
    }
    if (!IsHexDigit(c)) {
      AppendByte(out, c);
      ++m_pos;
      return;
    }
    std::uint32_t cp = 0;
    // At most six digits are taken, so the value can't overflow; "\0000411" is U+0041 followed by
    // a plain "1".
    for (int digits = 0; digits < 6 && IsHexDigit(At(0)); ++digits, ++m_pos) cp = cp * 16 + HexValue(At(0));
    // One blank after the hex digits belongs to the escape and marks its end, so "\41 B" reads as
    // "AB". CR LF counts as one.
    if (IsNewline(At(0))) {
      ConsumeNewline();
    } else if (IsWhitespace(At(0))) {
      ++m_pos;
    }
    AppendCodePoint(out, cp);
  }

  std::string ConsumeName() {
    std::string name;
    for (;;) {
      // Runs of plain name bytes go in at once; NULs and escapes one by one.
      const std::size_t run = m_pos;
      while (At(0) > 0 && IsIdentChar(At(0))) ++m_pos;
      name.append(m_css.substr(run, m_pos - run));
      const int c = At(0);
      // The run above stops at a NUL although IsIdentChar accepts it, because it has to be
      // replaced and not copied.
      if (c == 0) {
        AppendByte(name, c);
        ++m_pos;
      } else if (IsValidEscape(c, At(1))) {
        ++m_pos;
        ConsumeEscape(name);
      } else {
        return name;
      }
    }
  }

  void ConsumeDigits() {
    while (IsDigit(At(0))) ++m_pos;
  }

  // Number and Percentage tokens carry no value, and a Dimension carries only its unit; the digits
  // are found through begin and end.
  CssToken ConsumeNumeric() {
    if (At(0) == '+' || At(0) == '-') ++m_pos;
    ConsumeDigits();
    // The point belongs to the number only with a digit behind it, so "1." is a number and then a
    // Delim.
    if (At(0) == '.' && IsDigit(At(1))) {
      ++m_pos;
      ConsumeDigits();
    }
    // An "e" starts an exponent only if digits follow: "1e3" is a Number, while in "2em" the "e"
    // is left to begin the unit.
    if ((At(0) == 'e' || At(0) == 'E') && (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
      // Passes the "e" and the sign or first digit; ConsumeDigits takes what is left.
      m_pos += 2;
      ConsumeDigits();
    }
    if (StartsIdentifier(0)) return Make(CssTokenType::Dimension, ConsumeName());
    if (At(0) == '%') {
      ++m_pos;
      return Make(CssTokenType::Percentage);
    }
    return Make(CssTokenType::Number);
  }

  CssToken ConsumeString(int quote) {
    ++m_pos;
    CssToken token = Make(CssTokenType::String);
    for (;;) {
      const int c = At(0);
      // A string still open at the end of the text counts as a String with what was read so far.
      if (c == kEof) return token;
      if (c == quote) {
        ++m_pos;
        return token;
      }
      // The text collected so far is dropped here, unlike at the end of the input.
      if (IsNewline(c)) return Make(CssTokenType::BadString);  // the newline is left for the next token
      ++m_pos;
      if (c != '\\') {
        AppendByte(token.value, c);
      } else if (IsNewline(At(0))) {
        // m_pos already stands behind the backslash, and neither it nor the newline goes into the
        // value.
        ConsumeNewline();  // an escaped newline continues the string
      } else if (At(0) != kEof) {
        ConsumeEscape(token.value);
      }
    }
  }

  // Skips to the closing parenthesis of a url that went wrong, honouring escaped ones.
  CssToken ConsumeBadUrlRemnants() {
    for (;;) {
      const int c = At(0);
      if (c == kEof) break;
      if (c == ')') {
        ++m_pos;
        break;
      }
      // The escape is read as a whole so that the parenthesis in "\)" doesn't end the skipping.
      if (IsValidEscape(c, At(1))) {
        ++m_pos;
        std::string ignored;
        ConsumeEscape(ignored);
      } else {
        ++m_pos;
      }
    }
    return Make(CssTokenType::BadUrl);
  }

  CssToken ConsumeUrl() {
    CssToken token = Make(CssTokenType::Url);
    while (IsWhitespace(At(0))) ++m_pos;
    for (;;) {
      const int c = At(0);
      if (c == kEof) return token;
      if (c == ')') {
        ++m_pos;
        return token;
      }
      // Blanks may only stand at the edges: "url( a )" has the value "a", while "url(a b)" turns
      // into a BadUrl.
      if (IsWhitespace(c)) {
        while (IsWhitespace(At(0))) ++m_pos;
        if (At(0) == ')') {
          ++m_pos;
          return token;
        }
        if (At(0) == kEof) return token;
        return ConsumeBadUrlRemnants();
      }
      if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c)) return ConsumeBadUrlRemnants();
      if (c == '\\') {
        if (!IsValidEscape(c, At(1))) return ConsumeBadUrlRemnants();
        ++m_pos;
        ConsumeEscape(token.value);
        continue;
      }
      AppendByte(token.value, c);
      ++m_pos;
    }
  }

  CssToken ConsumeIdentLike() {
    std::string name = ConsumeName();
    // The parenthesis must follow the name directly; with a blank between them the name is an
    // Ident and "(" a token of its own.
    if (At(0) != '(') return Make(CssTokenType::Ident, std::move(name));
    ++m_pos;
    // The name is compared after decoding and without regard to case, so "URL(" and "\75rl(" count
    // as well.
    const bool isUrl =
        name.size() == 3 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 'r' && (name[2] | 0x20) == 'l';
    if (!isUrl) return Make(CssTokenType::Function, std::move(name));
    // A quoted url is a function whose argument is a string token.
    while (IsWhitespace(At(0)) && IsWhitespace(At(1))) ++m_pos;
    // The loop above leaves one blank in place, so a Whitespace token still follows the Function;
    // the quote may thus be one byte further on.
    const int c = IsWhitespace(At(0)) ? At(1) : At(0);
    if (c == '"' || c == '\'') return Make(CssTokenType::Function, std::move(name));
    return ConsumeUrl();
  }

  CssToken Single(CssTokenType type) {
    ++m_pos;
    return Make(type);
  }

  // Takes the byte without a check for the end of the text, which Run has made before calling
  // Next.
  CssToken Delim() {
    const char c = m_css[m_pos++];
    return Make(CssTokenType::Delim, std::string(1, c));
  }

  // Each path takes at least one byte, which is what lets the loop in Run finish.
  CssToken Next() {
    const int c = At(0);
    if (IsWhitespace(c)) {
      while (IsWhitespace(At(0))) ++m_pos;
      return Make(CssTokenType::Whitespace);
    }
    switch (c) {
      case '"':
      case '\'':
        return ConsumeString(c);
      case '#':
        // A hash may go on with a digit or hyphen, which could not start an identifier here, so
        // "#123" is one Hash token.
        if (IsIdentChar(At(1)) || IsValidEscape(At(1), At(2))) {
          ++m_pos;
          return Make(CssTokenType::Hash, ConsumeName());
        }
        return Delim();
      case '(':
        return Single(CssTokenType::OpenParen);
      case ')':
        return Single(CssTokenType::CloseParen);
      case '[':
        return Single(CssTokenType::OpenSquare);
      case ']':
        return Single(CssTokenType::CloseSquare);
      case '{':
        return Single(CssTokenType::OpenCurly);
      case '}':
        return Single(CssTokenType::CloseCurly);
      case ',':
        return Single(CssTokenType::Comma);
      case ':':
        return Single(CssTokenType::Colon);
      case ';':
        return Single(CssTokenType::Semicolon);
      case '+':
      case '.':
        return StartsNumber() ? ConsumeNumeric() : Delim();
      case '-':
        // The order of the three tests counts: "-5" is a number, and "-->" must be caught before
        // the identifier test, which would take its "--" as a name.
        if (StartsNumber()) return ConsumeNumeric();
        if (At(1) == '-' && At(2) == '>') {
          m_pos += 3;
          return Make(CssTokenType::Cdc);
        }
        return StartsIdentifier(0) ? ConsumeIdentLike() : Delim();
      case '<':
        if (At(1) == '!' && At(2) == '-' && At(3) == '-') {
          m_pos += 4;
          return Make(CssTokenType::Cdo);
        }
        return Delim();
      case '@':
        if (StartsIdentifier(1)) {
          ++m_pos;
          return Make(CssTokenType::AtKeyword, ConsumeName());
        }
        return Delim();
      case '\\':
        return IsValidEscape(c, At(1)) ? ConsumeIdentLike() : Delim();
      default:
        if (IsDigit(c)) return ConsumeNumeric();
        // Bytes from 0x80 up come here and stay together in one name, so a multi-byte character
        // isn't split.
        if (IsIdentStart(c)) return ConsumeIdentLike();
        return Delim();
    }
  }

  // A view only: the text must stay alive while Run works.
  std::string_view m_css;
  std::size_t m_pos = 0;
};

}  // namespace

// The tokens own their values, but begin and end are offsets into `css`, so a caller that wants
// the source text has to keep it.
std::vector<CssToken> TokenizeCss(std::string_view css) { return Tokenizer(css).Run(); }

}  // namespace html
