/*
 * Reads a session script from a stream into numbered lines split into words, and can give back the
 * tail of a line unsplit. The counter also runs over skipped lines, so the numbers match the file.
 */
#include "session_player/script.h"

#include <sstream>

namespace session_player {

std::string ScriptLine::Rest(std::size_t first) const {
  std::size_t at = 0;
  // Each pass skips blanks, then one word. For "title  My Book" and 1 it stops at 5, and the tail
  // starts at 7: "My Book". Too few words end in npos, hence "".
  for (std::size_t word = 0; word < first && at != std::string::npos; ++word) {
    at = text.find_first_not_of(" \t", at);
    at = at == std::string::npos ? at : text.find_first_of(" \t", at);
  }
  at = at == std::string::npos ? at : text.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : text.substr(at);
}

std::vector<ScriptLine> ReadScript(std::istream& in) {
  std::vector<ScriptLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // getline leaves the carriage return of a CRLF ending, and the trim below takes only blanks
    // and tabs.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') continue;
    ScriptLine line;
    line.number = number;
    line.text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::istringstream words(line.text);
    for (std::string word; words >> word;) line.words.push_back(word);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace session_player
