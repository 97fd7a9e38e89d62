#pragma once
// What a person does in the save-as dialog, for the session players. Each line acts on a shown
// frmSaveAs through its controls' User... calls and returns what stood in the way ("" when it was
// done); the dialog's refusals are message boxes, which the toolkit answers as for a person.
//   name TEXT     clears the name box and types TEXT (the rest of the line, blanks inside kept)
//   title TEXT    the same in the title box
//   apply yes|no  ticks or unticks "Apply to entire web"
//   ok            presses Save
//   cancel        presses Cancel
// On the session player each verb becomes a line of the dialog's own:
//   for (const SaveAsScript::Verb& verb : SaveAsScript::Verbs())
//     player.AddWindowAction({"frmSaveAs", verb.word, verb.arguments, verb.arguments ? kAnyNumber : 0,
//         [](const ScriptLine& l) { return SaveAsScript::CheckLine(l.words.front(), l.Rest(1)); },
//         [](forms::Form& f, const ScriptLine& l) {
//           return SaveAsScript::PlayLine(static_cast<frmSaveAs&>(f), l.words.front(), l.Rest(1)); }});

#include <cstddef>
#include <string>
#include <vector>

#include "theme_store/frmSaveAs.h"

namespace SaveAsScript {

struct Verb {
  const char* word;
  std::size_t arguments;  // 0, or 1: the rest of the line
};
const std::vector<Verb>& Verbs();
// What is wrong with a line before anything runs, "" when nothing.
std::string CheckLine(const std::string& verb, const std::string& text);
// Plays one line: its verb and the rest of its text after the verb.
std::string PlayLine(frmSaveAs& dialog, const std::string& verb, const std::string& text);

}  // namespace SaveAsScript
