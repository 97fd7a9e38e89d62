/*
 * Turns a dialog's filter text into descriptions with pattern lists and tests file names against
 * them. Parsing splits at "|" into pairs and then at ";" into patterns; matching tries the
 * patterns in order and stops at the first that fits.
 */
#include "forms/file_filter.h"

#include "win/ansi_text.h"

namespace forms {

namespace {

// Empty pieces are kept: "a||" gives "a", "" and "", and an empty text gives one empty piece. The
// pieces point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(char a, char b) { return win::ToLowerAscii(a) == win::ToLowerAscii(b); }

// "*" any run of characters, "?" any one; iterative, so a long name cannot exhaust the stack.
bool Glob(std::string_view pattern, std::string_view name) {
  // starP and starN remember the last "*" and where its run ends. On a mismatch the run grows by
  // one character and matching resumes after the star: for "*.gif" and "a.b.gif" the first point
  // fits but "g" fails at "b", so the run grows to "a.b" and the rest fits.
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || SameIgnoringCase(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> filters;
  const std::vector<std::string_view> pieces = Split(filter, '|');
  for (std::size_t i = 0; i < pieces.size(); i += 2) {
    // "A|*.a||" splits into "A", "*.a", "" and "", so the empty piece at index 2 ends the list
    // after one entry.
    if (pieces[i].empty()) break;
    FileFilter entry;
    entry.description = std::string(pieces[i]);
    if (i + 1 < pieces.size()) {
      for (std::string_view pattern : Split(pieces[i + 1], ';')) {
        pattern = Trim(pattern);
        if (!pattern.empty()) entry.patterns.emplace_back(pattern);
      }
    }
    if (entry.patterns.empty()) entry.patterns.emplace_back("*.*");
    filters.push_back(std::move(entry));
  }
  return filters;
}

bool MatchesFileFilter(const FileFilter& filter, std::string_view fileName) {
  for (const std::string& pattern : filter.patterns) {
    // Glob would demand a point for "*.*", so that pattern is recognised before Glob is asked.
    if (pattern == "*.*" || pattern == "*" || Glob(pattern, fileName)) return true;
  }
  return false;
}

}  // namespace forms
