#pragma once
// What a person does in the web file dialog, for the session players. Each routine acts on a
// shown frmWebOpen through its controls' User... calls, as clicks and keys would, and returns
// what stood in the way ("" when it was done); a player reports that as a wrong script line.
// Message boxes the dialog shows meanwhile go to the toolkit, as they would for a person.
//
// The script lines a dialog that is up takes, one routine each (PlayLine maps a line's verb and
// the rest of its text):
//   folder ADDRESS     expands the nodes above the folder and clicks it; ADDRESS is the web's
//                      address of the folder, its path inside the web ("images/photos"), or "/"
//   file NAME          clicks the listed file of that name; when none is listed, types NAME into
//                      the file name box (a new name to save under)
//   new-folder NAME    presses New folder, then types NAME as the new folder's label
//   view list|report   presses that view button
//   filter N           chooses the file type N, counting from 1
//   ok, cancel         press OK or Cancel
// Two more routines serve a player's own actions: PickAddress (folder and file of a file's web
// address, then OK) and UseExplorer (the Explorer button, and the disk dialog answered).
//
// On the session player, each verb becomes a line of the dialog's own:
//   for (const WebOpenScript::Verb& verb : WebOpenScript::Verbs())
//     player.AddWindowAction({"frmWebOpen", verb.word, 0, verb.takesText ? session_player::kAnyNumber : 0,
//         [](const ScriptLine& l) { return WebOpenScript::CheckLine(l.words.front(), l.Rest(1)); },
//         [](forms::Form& f, const ScriptLine& l) {
//           return WebOpenScript::PlayLine(static_cast<frmWebOpen&>(f), l.words.front(), l.Rest(1)); }});
// and an action that picks a whole address ("open-web ADDRESS") hands the dialog to PickAddress
// with player.PlayNextWindow before it presses the button that opens it.

#include <cstddef>
#include <string>
#include <vector>

#include "web_dialog/frmWebOpen.h"

namespace WebOpenScript {

std::string ChooseFolder(frmWebOpen& dialog, const std::string& address);
std::string ChooseFile(frmWebOpen& dialog, const std::string& name);
// Chooses the folder and the file of a file's web address (or path inside the web) and presses OK.
std::string PickAddress(frmWebOpen& dialog, const std::string& address);
std::string MakeNewFolder(frmWebOpen& dialog, const std::string& name);
std::string ChooseView(frmWebOpen& dialog, const std::string& view);
std::string ChooseFileType(frmWebOpen& dialog, int number);
// Presses Explorer and picks `path` in the disk dialog, which the headless toolkit in use
// answers; an empty path cancels the disk dialog.
std::string UseExplorer(frmWebOpen& dialog, const std::string& path);
std::string PressOK(frmWebOpen& dialog);
std::string PressCancel(frmWebOpen& dialog);

// The verbs of the lines above, and whether each takes the rest of the line (which may hold
// blanks) as its argument.
struct Verb {
  const char* word;
  bool takesText;
};
const std::vector<Verb>& Verbs();
// What is wrong with a line before anything runs ("" when nothing): an unknown verb, a missing
// or unwanted argument, a view or file type that cannot be.
std::string CheckLine(const std::string& verb, const std::string& text);
// Plays one line: its verb and the rest of its text after the verb ("" when none).
std::string PlayLine(frmWebOpen& dialog, const std::string& verb, const std::string& text);

}  // namespace WebOpenScript
