/*
 * Holds an INI text as a list of lines and parses them afresh for each question, with no index
 * kept beside them. Lookups go through FindSection and then FindKey, both of which take the first
 * match without regard to case. Edits replace, erase or insert whole lines and report whether
 * anything changed, which lets the caller skip writing the file. Text joins the lines with their
 * stored ends, so an unedited document gives back exactly the bytes it was built from.
 */
#include "profile_document.h"

#include "ansi_text.h"

namespace win {
namespace {

// What the profile functions strip around names and values.
constexpr std::string_view kBlanks = " \t\v";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The views point into the text that was parsed, so they must not outlive it or be used after that
// line is changed.
struct ParsedLine {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;
  std::string_view value;
};

// Comments (";..."), blank lines and lines without "=" are kept but mean nothing. A NUL byte
// ends what a line says, as it ends the string Windows reads.
ParsedLine Parse(std::string_view text) {
  text = Trim(text.substr(0, text.find('\0')));
  ParsedLine parsed;
  if (text.empty() || text.front() == ';') return parsed;
  if (text.front() == '[') {
    const std::string_view inside = text.substr(1);
    parsed.kind = ParsedLine::kSection;
    // A missing "]" is tolerated, since find then gives npos: "[Fonts" names Fonts. Whatever
    // follows the "]" is ignored.
    parsed.name = Trim(inside.substr(0, inside.find(']')));
    return parsed;
  }
  // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return parsed;
  parsed.kind = ParsedLine::kEntry;
  parsed.name = Trim(text.substr(0, equals));
  parsed.value = Trim(text.substr(equals + 1));
  return parsed;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view text) {
  // A line ends in CR LF, LF or CR alone, as Windows reads them.
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    Line line;
    line.text.assign(text.substr(0, end));
    if (end == std::string_view::npos) {
      text = {};
    } else {
      // CR LF has to be tested as a pair, or it would count as two line ends and add an empty
      // line. compare stops at the end of the text, so a final CR is fine.
      const std::size_t length = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
      line.end.assign(text.substr(end, length));
      text.remove_prefix(end + length);
    }
    m_lines.push_back(std::move(line));
  }
}

std::string ProfileDocument::Text() const {
  std::string text;
  for (const Line& line : m_lines) text += line.text + line.end;
  return text;
}

std::vector<std::string> ProfileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : m_lines)
    if (const ParsedLine parsed = Parse(line.text); parsed.kind == ParsedLine::kSection)
      names.emplace_back(parsed.name);
  return names;
}

std::optional<std::vector<std::string>> ProfileDocument::KeyNames(std::string_view section) const {
  const std::optional<Range> range = FindSection(section);
  // nullopt means the section is missing, an empty list that it has no keys;
  // GetPrivateProfileStringA answers the two differently.
  if (!range) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = range->header + 1; i < range->end; ++i)
    if (const ParsedLine parsed = Parse(m_lines[i].text); parsed.kind == ParsedLine::kEntry)
      names.emplace_back(parsed.name);
  return names;
}

std::optional<std::string> ProfileDocument::Value(std::string_view section, std::string_view key) const {
  const std::optional<Range> range = FindSection(section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return std::string(Parse(m_lines[*line].text).value);
}

bool ProfileDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::optional<Range> range = FindSection(section);
  if (!range) {
    // m_lines.size() is read anew for each call, so the key lands after the header just added.
    InsertLine(m_lines.size(), "[" + std::string(section) + "]");
    InsertLine(m_lines.size(), std::string(key) + "=" + std::string(value));
    return true;
  }
  if (const std::optional<std::size_t> line = FindKey(*range, key)) {
    // The key keeps the spelling the file gave it.
    std::string text = std::string(Parse(m_lines[*line].text).name) + "=" + std::string(value);
    // The whole line is compared, not just the value: setting 1 on "a = 1" writes "a=1" and counts
    // as a change. The stored line end stays.
    if (text == m_lines[*line].text) return false;
    m_lines[*line].text = std::move(text);
    return true;
  }
  InsertLine(InsertionPoint(*range), std::string(key) + "=" + std::string(value));
  return true;
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  const std::optional<Range> range = FindSection(section);
  if (!range) return false;
  const std::optional<std::size_t> line = FindKey(*range, key);
  if (!line) return false;
  // Only the first match goes; a later duplicate of the key in this section is then the one found.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
  return true;
}

bool ProfileDocument::DeleteSection(std::string_view section) {
  const std::optional<Range> range = FindSection(section);
  if (!range) return false;
  // Comments and blank lines up to the next header go too. A second section of the same name stays
  // and becomes the one found.
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                m_lines.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

bool ProfileDocument::ReplaceSection(std::string_view section, const std::vector<std::string>& lines) {
  const std::optional<Range> range = FindSection(section);
  if (!range) {
    InsertLine(m_lines.size(), "[" + std::string(section) + "]");
    for (const std::string& line : lines) InsertLine(m_lines.size(), line);
    return true;
  }
  // Blank lines before the next header keep separating the sections.
  std::size_t end = range->end;
  while (end > range->header + 1 && Trim(m_lines[end - 1].text).empty()) --end;
  const std::size_t first = range->header + 1;
  bool same = end - first == lines.size();
  for (std::size_t i = 0; same && i < lines.size(); ++i) same = m_lines[first + i].text == lines[i];
  if (same) return false;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(first),
                m_lines.begin() + static_cast<std::ptrdiff_t>(end));
  // The old lines are gone by now, so inserting at first + i keeps the given order ahead of the
  // blank lines that were spared.
  for (std::size_t i = 0; i < lines.size(); ++i) InsertLine(first + i, lines[i]);
  return true;
}

std::optional<ProfileDocument::Range> ProfileDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const ParsedLine parsed = Parse(m_lines[i].text);
    if (parsed.kind != ParsedLine::kSection || !EqualsIgnoreCase(parsed.name, section)) continue;
    // The section runs to the next header of any name or to the end of the file. The range holds
    // indices, so it is stale once lines are inserted or erased.
    std::size_t end = i + 1;
    while (end < m_lines.size() && Parse(m_lines[end].text).kind != ParsedLine::kSection) ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> ProfileDocument::FindKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.header + 1; i < range.end; ++i)
    if (const ParsedLine parsed = Parse(m_lines[i].text);
        parsed.kind == ParsedLine::kEntry && EqualsIgnoreCase(parsed.name, key))
      return i;
  return std::nullopt;
}

// For a header at 3, "x=1" at 4, a comment at 5 and a blank line at 6, the result is 5: the new
// key follows "x=1" directly.
std::size_t ProfileDocument::InsertionPoint(const Range& range) const {
  std::size_t at = range.header + 1;
  for (std::size_t i = at; i < range.end; ++i)
    if (Parse(m_lines[i].text).kind == ParsedLine::kEntry) at = i + 1;
  return at;
}

void ProfileDocument::InsertLine(std::size_t at, std::string text) {
  // Windows ends every line it writes in CR LF, whatever the lines around it end in; a last line
  // without a line end gets one before anything follows it.
  constexpr const char* kNewLine = "\r\n";
  // Without this, adding "y=2" after an unended "x=1" would give the single line "x=1y=2".
  if (at > 0 && m_lines[at - 1].end.empty()) m_lines[at - 1].end = kNewLine;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), kNewLine});
}

}  // namespace win
