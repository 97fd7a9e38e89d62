#pragma once
// tinctoria theme edit [--web FOLDER] [--script FILE|-] [--log]: Theme Tinctoria's window over a
// web of the prefix (default: the sample web that tinctoria-setup makes), with FrontPage running.
//
// Without --script the window opens on the screen (exit 1 when there is none). With --script the
// window is played headless by the session player: one action a line (below), each message box
// and modal window answered by the lines that follow it (see session_player/player.h), every one
// of them printed. At the end of the script the window is closed as its Close button closes it,
// with the question about a modified theme, which the script answers like any other.
//
// The window's lines and the save-as dialog's are window_scripts/ThemeTinctoriaScript.h; the
// dialog's refusals and the overwrite warning are message boxes, answered with "answer".
// --log copies each diagnostic log line to standard error, whatever the logging setting.
// Exit status: 0 played, 1 failed, 2 a bad line (before anything runs) or an action the window's
// state refuses, 3 something unanswered or an answer for nothing.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "session_player/player.h"

class frmThemeTinctoria;

namespace tinctoria_cli {

inline constexpr const char* kThemeEditUsage = "tinctoria theme edit [--web FOLDER] [--script FILE|-] [--log]";
// The web tinctoria-setup makes.
inline constexpr const char* kSampleWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";

int RunThemeEdit(std::span<char* const> arguments);

// Runs `run` with FrontPage running and the web (an argument, checked) open in it; its status, or
// 2 or 1 when the web is not one.
int WithWebOpen(const std::string& web, const std::function<int()>& run);
// The window, with its lines and `more` actions of the caller's, played through `lines` (FrontPage
// running, as WithWebOpen leaves it).
using MoreThemeActions = std::function<void(session_player::Player&, frmThemeTinctoria&)>;
int PlayThemeWindow(session_player::Player& player, const std::vector<session_player::ScriptLine>& lines,
                    const MoreThemeActions& more);

}  // namespace tinctoria_cli
