#pragma once
// The dialog lines of a session script (what a person does in a message box or a modal window)
// and how the player prints what comes up.

#include <ostream>
#include <string>

#include "forms/form.h"
#include "forms/msg_box.h"
#include "session_player/script.h"

namespace session_player {

// answer, ok, quality, close-frame.
bool IsDialogLine(const ScriptLine& line);
// What is wrong with a dialog line's words, "" when nothing.
std::string CheckDialogLine(const ScriptLine& line);

// The result an "answer" line gives the box; 0 when it is not an answer line or the box has no
// such button.
int AnswerOf(const ScriptLine& line, const forms::MessageBoxRequest& request);
// Plays a window line on a modal form; what stood in its way, "" when it was done.
std::string PlayWindowLine(forms::Form& form, const ScriptLine& line);

void PrintMessageBox(std::ostream& out, const forms::MessageBoxRequest& request);
void PrintWindow(std::ostream& out, const forms::Form& form);
void PrintHelp(std::ostream& out, const std::string& helpFile);

}  // namespace session_player
