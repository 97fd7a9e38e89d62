/*
 * Converts between a registry tree and the text form regedit uses. For reading, the input is
 * decoded first, and a line-by-line parser then checks the header and handles key and value lines:
 * a key line selects the current node, and the value lines after it store into that node. Hex data
 * may run over several lines, so its parser draws further lines from the same line source. The
 * first fault ends the read with its line number. Writing walks the tree recursively and picks for
 * each value the quoted, dword or hex form that the reader turns back into the same bytes.
 */
#include "regedit_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "ansi_text.h"
#include "regedit_encoding.h"

namespace win {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
// What regedit exports since Windows 2000, always as UTF-16 text.
constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kLineEnd = "\r\n";
// regedit breaks hex data once a line reaches this width, which keeps lines within 80 columns.
constexpr std::size_t kHexLineWidth = 77;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Gives -1 for anything that is not a hex digit; callers must test for that before shifting the
// result into a number.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Lines split at LF; a CR before the LF belongs to the line end.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_text(text) {}

  // Returns views into the text given to the constructor, so that text must outlive them. A final
  // LF does not produce an extra empty line: "a\r\nb\r\n" yields "a", "b", then false.
  bool Next(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    const std::size_t end = m_text.find('\n', m_pos);
    line = m_text.substr(m_pos, end == std::string_view::npos ? std::string_view::npos : end - m_pos);
    m_pos = end == std::string_view::npos ? m_text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++m_number;
    return true;
  }
  std::size_t Number() const { return m_number; }

 private:
  std::string_view m_text;
  std::size_t m_pos = 0;
  std::size_t m_number = 0;
};

// Parses a quoted string at the start of `text` with regedit's \\ and \" escapes; any other
// backslash is taken literally, as a hand-written "C:\Windows" means. Consumes what it reads.
std::optional<std::string> ReadQuoted(std::string_view& text) {
  std::string result;
  // Starts behind the opening quote, which the callers have already seen.
  std::size_t i = 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return result;
    }
    // A backslash right before the closing quote counts as an escape, so "C:\" never closes and
    // yields nullopt, while "C:\\" reads as C:\. On nullopt `text` is left unconsumed.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) {
      result += text[i + 1];
      i += 2;
      continue;
    }
    result += c;
    ++i;
  }
  return std::nullopt;
}

class Reader {
 public:
  Reader(std::string_view text, bool unicode, std::string_view rootName, RegistryNode& root, RegeditError& error)
      : m_lines(text), m_unicode(unicode), m_rootName(rootName), m_root(root), m_error(error) {}

  bool Read() {
    std::string_view line;
    if (!m_lines.Next(line)) return Fail("the file does not begin with \"REGEDIT4\"");
    line = TrimRight(line);
    // The version 5 header counts only in text that was decoded from UTF-16; the flag later
    // decides whether hex strings need converting.
    if (m_unicode && line == kVersion5Header) {
      m_version5 = true;
    } else if (line != kHeader) {
      // Without any LF the line reader hands over the whole file as one line, so the header is
      // followed directly by a CR and the rest of the text.
      if (line.starts_with(std::string(kHeader) + '\r'))
        return Fail("the lines of the file end in CR alone; regedit reads lines that end in CR LF");
      if (line == kVersion5Header) return Fail("a version 5 file must be UTF-16 text, as regedit writes it");
      return Fail("the file does not begin with \"REGEDIT4\"");
    }
    while (m_lines.Next(line)) {
      const std::string_view text = TrimLeft(line);
      if (TrimRight(text).empty() || text.front() == ';') continue;
      if (text.front() == '[') {
        if (!ReadKeyLine(text)) return false;
      } else if (text.front() == '@' || text.front() == '"') {
        // Values have no node to go to until a key line has set one.
        if (!m_key) return Fail("a value before the first key");
        if (!ReadValueLine(text)) return false;
      } else {
        return Fail("neither a key nor a value");
      }
    }
    return true;
  }

 private:
  bool Fail(std::string what) {
    m_error.line = std::max<std::size_t>(m_lines.Number(), 1);
    m_error.what = std::move(what);
    return false;
  }

  bool ReadKeyLine(std::string_view text) {
    // Searching from the right lets a key name contain "]" itself: "[ROOT\a]b]" names the sub-key
    // "a]b".
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos) return Fail("a key name without its closing \"]\"");
    if (!TrimRight(text.substr(close + 1)).empty()) return Fail("text after the key name");
    std::string_view path = text.substr(1, close - 1);
    if (!path.empty() && path.front() == '-') return Fail("deleting a key is not supported here");

    const std::size_t slash = path.find('\\');
    if (!EqualsIgnoreCase(path.substr(0, slash), m_rootName)) return Fail("a key outside " + std::string(m_rootName));
    RegistryNode* key = &m_root;
    std::size_t depth = 0;
    // Each pass drops everything up to the backslash at `next` and takes the name up to the
    // following one. For "HKEY_LOCAL_MACHINE\Software\Classes" it starts at 18, then adds Software
    // and Classes in turn. A path without a backslash skips the loop and selects the root; a
    // trailing backslash fails as an empty name.
    for (std::size_t next = slash; next != std::string_view::npos;) {
      path.remove_prefix(next + 1);
      next = path.find('\\');
      const std::string_view name = path.substr(0, next);
      if (name.empty()) return Fail("an empty key name");
      if (name.size() > kMaxKeyNameLength) return Fail("a key name longer than 255 characters");
      if (++depth > kMaxKeyDepth) return Fail("keys nested deeper than 512 levels");
      key = &key->AddSubKey(name);
    }
    m_key = key;
    return true;
  }

  bool ReadValueLine(std::string_view text) {
    std::string name;
    // "@" leaves the name empty, which is how the tree stores a key's default value.
    if (text.front() == '@') {
      text.remove_prefix(1);
    } else {
      std::optional<std::string> quoted = ReadQuoted(text);
      if (!quoted) return Fail("a value name without its closing quote");
      name = std::move(*quoted);
    }
    text = TrimLeft(text);
    if (text.empty() || text.front() != '=') return Fail("no \"=\" after the value name");
    text = TrimLeft(text.substr(1));

    if (!text.empty() && text.front() == '"') {
      std::optional<std::string> quoted = ReadQuoted(text);
      if (!quoted) return Fail("a string without its closing quote");
      if (!TrimRight(text).empty()) return Fail("text after the string");
      *quoted += '\0';
      m_key->SetValue(name, REG_SZ, *quoted);
      return true;
    }
    if (StartsWithIgnoreCase(text, "dword:")) return ReadDword(name, TrimRight(text.substr(6)));
    if (StartsWithIgnoreCase(text, "hex")) return ReadHex(name, text.substr(3));
    if (!text.empty() && text.front() == '-') return Fail("deleting a value is not supported here");
    return Fail("an unknown kind of value");
  }

  bool ReadDword(const std::string& name, std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return Fail("a dword that is not 1 to 8 hex digits");
    std::uint32_t number = 0;
    for (char c : digits) {
      const int digit = HexDigit(c);
      if (digit < 0) return Fail("a dword that is not 1 to 8 hex digits");
      number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    std::string data(4, '\0');
    // The registry holds a dword with its lowest byte first: 12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) data[i] = static_cast<char>(number >> (8 * i) & 0xFF);
    m_key->SetValue(name, REG_DWORD, data);
    return true;
  }

  // `text` follows "hex": either ":" or "(type):", then bytes, possibly over several lines.
  bool ReadHex(const std::string& name, std::string_view text) {
    DWORD type = REG_BINARY;
    if (!text.empty() && text.front() == '(') {
      const std::size_t close = text.find(')');
      // A missing ")" gives empty digits and fails in the next check, so `close` is a real
      // position by the time the prefix is removed.
      const std::string_view digits = text.substr(1, close == std::string_view::npos ? 0 : close - 1);
      if (digits.empty() || digits.size() > 8) return Fail("a hex type that is not 1 to 8 hex digits");
      type = 0;
      for (char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return Fail("a hex type that is not 1 to 8 hex digits");
        type = type << 4 | static_cast<DWORD>(digit);
      }
      text.remove_prefix(close + 1);
    }
    if (text.empty() || text.front() != ':') return Fail("no \":\" after hex");
    text.remove_prefix(1);

    std::string data;
    for (;;) {
      text = TrimRight(text);
      // A backslash as the last non-blank character means the value goes on in the next line.
      const bool continued = !text.empty() && text.back() == '\\';
      if (continued) text.remove_suffix(1);
      if (!ReadHexBytes(text, data)) return false;
      if (!continued) break;
      std::string_view next;
      // Taking the line from the shared reader lets Read() resume after the whole value and makes
      // errors name the continuation line at fault.
      if (!m_lines.Next(next)) return Fail("a value that continues past the end of the file");
      text = TrimLeft(next);
    }
    // A version 5 file gives the strings it writes as hex in UTF-16, as the registry holds them.
    if (m_version5 && (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ)) {
      std::string ansi;
      if (!AnsiFromUtf16(data, ansi)) return Fail("string data that is not UTF-16 text Windows-1252 can hold");
      data = std::move(ansi);
    }
    m_key->SetValue(name, type, data);
    return true;
  }

  // Comma-separated bytes of one line; a trailing comma is where the next line goes on. A byte
  // is two digits: a lone digit is a value cut short, never a byte of its own.
  bool ReadHexBytes(std::string_view text, std::string& data) {
    // Text with nothing in it adds no bytes, so a bare "hex:" stores an empty value.
    while (!(text = TrimLeft(text)).empty()) {
      const std::size_t comma = text.find(',');
      const std::string_view token = TrimRight(text.substr(0, comma));
      // A token of the wrong length gets -1 and fails like a bad digit; this also catches the
      // empty token in "01,,02".
      const int high = token.size() == 2 ? HexDigit(token[0]) : -1;
      const int low = token.size() == 2 ? HexDigit(token[1]) : -1;
      if (high < 0 || low < 0) return Fail("\"" + std::string(token) + "\" is not a hex byte");
      data += static_cast<char>(high << 4 | low);
      if (comma == std::string_view::npos) break;
      text.remove_prefix(comma + 1);
    }
    return true;
  }

  LineReader m_lines;
  bool m_unicode;
  bool m_version5 = false;
  std::string_view m_rootName;
  RegistryNode& m_root;
  RegeditError& m_error;
  // Points into the tree below m_root; null until the first key line has been accepted.
  RegistryNode* m_key = nullptr;
};

// The inverse of ReadQuoted: C:\a becomes "C:\\a". Line breaks are not escaped.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// One NUL at the end and nothing in between that would break the line.
bool IsPlainString(std::string_view data) {
  if (data.empty() || data.back() != '\0') return false;
  data.remove_suffix(1);
  // The explicit length 3 is needed because the set begins with a NUL, which would otherwise end
  // the literal.
  return data.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

// `lineLength` is what the current line already holds, namely the name and "=". Each byte with its
// comma takes 3 columns, so a continuation line, starting at 2 for its indent, breaks after 25
// bytes: 2 + 25 * 3 = 77.
void WriteHex(std::string& out, DWORD type, std::string_view data, std::size_t lineLength) {
  char prefix[24];
  if (type == REG_BINARY)
    std::snprintf(prefix, sizeof prefix, "hex:");
  else
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
  out += prefix;
  lineLength += std::string_view(prefix).size();
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
    // Leaving before the comma keeps the last byte from being followed by a separator or a line
    // continuation.
    if (i + 1 == data.size()) break;
    out += ',';
    lineLength += 3;
    if (lineLength >= kHexLineWidth) {
      out += "\\\r\n  ";
      lineLength = 2;
    }
  }
}

void WriteValue(std::string& out, const RegistryValue& value) {
  const std::size_t start = out.size();
  out += value.name.empty() ? std::string("@") : Quote(value.name);
  out += '=';
  if (value.type == REG_SZ && IsPlainString(value.data)) {
    // The final NUL is dropped here because ReadValueLine appends it again.
    out += Quote(std::string_view(value.data).substr(0, value.data.size() - 1));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    std::uint32_t number = 0;
    // Reads from the highest byte down, undoing the order ReadDword stores; a REG_DWORD of another
    // size goes out as hex instead.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(value.data[i]);
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
    out += text;
  } else {
    WriteHex(out, value.type, value.data, out.size() - start);
  }
  out += kLineEnd;
}

// A sub-key gets its bracketed line even without values, so empty keys survive being written and
// read back. `path` is the full name from the root down.
void WriteKey(std::string& out, const RegistryNode& key, const std::string& path, bool isRoot) {
  // The root itself is implied by its sub-keys unless it carries values of its own.
  if (!isRoot || !key.Values().empty()) {
    out += '[';
    out += path;
    out += ']';
    out += kLineEnd;
    for (const RegistryValue& value : key.Values()) WriteValue(out, value);
    out += kLineEnd;
  }
  for (const auto& sub : key.SubKeys()) WriteKey(out, *sub, path + '\\' + sub->Name(), false);
}

}  // namespace

bool ReadRegeditText(std::string_view text, std::string_view rootName, RegistryNode& root, RegeditError& error) {
  std::string decoded;
  bool unicode = false;
  if (!DecodeRegeditFile(text, decoded, unicode, error)) return false;
  // The reader keeps only views, so `decoded` has to stay alive until Read() returns.
  return Reader(unicode ? decoded : text, unicode, rootName, root, error).Read();
}

// Uses the REGEDIT4 header whatever form was read, so hex strings hold single-byte text and are
// not converted when read again.
std::string WriteRegeditText(const RegistryNode& root, std::string_view rootName) {
  std::string out(kHeader);
  out += kLineEnd;
  out += kLineEnd;
  WriteKey(out, root, std::string(rootName), true);
  return out;
}

}  // namespace win
