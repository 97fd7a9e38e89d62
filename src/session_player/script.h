#pragma once
// A session script: what a person does in a window, one action per line, in time order. Blank
// lines and lines starting with "#" are left out; every other line keeps its number in the file
// (from 1) for messages, and is split into words at blanks and tabs.

#include <istream>
#include <string>
#include <vector>

namespace session_player {

struct ScriptLine {
  int number = 0;
  std::string text;  // without surrounding blanks
  std::vector<std::string> words;
  // The text from word `first` on, as written: an argument that may hold blanks.
  std::string Rest(std::size_t first) const;
};

std::vector<ScriptLine> ReadScript(std::istream& in);

}  // namespace session_player
