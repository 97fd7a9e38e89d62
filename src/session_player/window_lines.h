#pragma once
// The lines a window takes for itself in a session script (Theme Tinctoria's "hue 120", the web
// dialog's "folder images"), registered once for the whole process under the window's form name
// by the library that holds the window. Whoever shows the window, a tool's own player or the host
// that an add-in opens it in, plays it through the same lines (player.h says how).
//
// The registry lives in this shared library, so that the add-in library a host loads fills the
// one the host's player reads. Lines are registered for as long as the process runs: a library
// that registers them is never unloaded.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "session_player/script.h"

namespace forms {
class Form;
}

namespace session_player {

class Player;

struct WindowLine {
  std::string verb;
  std::size_t minArguments = 0;  // words after the verb
  std::size_t maxArguments = 0;  // kAnyNumber: no limit
  // Optional: what is wrong with the line's arguments, "" when nothing.
  std::function<std::string(const ScriptLine&)> check;
  // Plays the line on the window, which is up: what stood in its way, "" when it was done. The
  // line may also end the run itself (Player::Refuse, Player::Fail).
  std::function<std::string(Player&, forms::Form&, const ScriptLine&)> run;
};

// The lines of the form named `formName`, replacing any it had (never while a script plays).
void RegisterWindowLines(const std::string& formName, std::vector<WindowLine> lines);

struct RegisteredLine {
  const std::string& formName;
  const WindowLine& line;
};
// Every registered line of that verb, of any window.
std::vector<RegisteredLine> WindowLinesOfVerb(const std::string& verb);
// The registered line of that verb for the form; nullptr when it has none.
const WindowLine* WindowLineOf(const std::string& formName, const std::string& verb);
// Every registered line of the form.
std::vector<WindowLine> WindowLinesOf(const std::string& formName);

}  // namespace session_player
