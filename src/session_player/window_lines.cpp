/*
 * Keeps one map for the process from form name to that window's lines, and answers lookups by
 * verb, by form or by both. The two lookups by verb give references or a pointer into the map
 * itself, so registering that form again leaves them dangling; WindowLinesOf gives a copy.
 */
#include "session_player/window_lines.h"

#include <map>

namespace session_player {
namespace {

using Registry = std::map<std::string, std::vector<WindowLine>>;

// Built on first use, so a library can register lines even while its static objects are being set
// up.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterWindowLines(const std::string& formName, std::vector<WindowLine> lines) {
  TheRegistry()[formName] = std::move(lines);
}

std::vector<RegisteredLine> WindowLinesOfVerb(const std::string& verb) {
  std::vector<RegisteredLine> found;
  for (const auto& [formName, lines] : TheRegistry())
    for (const WindowLine& line : lines)
      if (line.verb == verb) found.push_back({formName, line});
  return found;
}

const WindowLine* WindowLineOf(const std::string& formName, const std::string& verb) {
  const auto form = TheRegistry().find(formName);
  if (form == TheRegistry().end()) return nullptr;
  for (const WindowLine& line : form->second)
    if (line.verb == verb) return &line;
  return nullptr;
}

std::vector<WindowLine> WindowLinesOf(const std::string& formName) {
  const auto form = TheRegistry().find(formName);
  return form == TheRegistry().end() ? std::vector<WindowLine>() : form->second;
}

}  // namespace session_player
