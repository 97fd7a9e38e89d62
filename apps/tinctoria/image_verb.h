#pragma once
// tinctoria image edit [FILE] [--web FOLDER] [--script FILE|-] [--log]: Image Tinctoria's window
// over a stand-in FrontPage, with the web in FOLDER open when given and FILE (a disk image)
// opened in it. Without --script the window comes up on the screen (exit 1 without a display).
// With --script the window is played headless from the script (image_player.h), printing every
// message box and window that comes up. Status: 0 played, 1 the work failed, 2 bad arguments or
// a bad script line, 3 something came up that the script does not answer, or an answer for
// nothing. --log copies the diagnostic log to standard error. The window's temporary folder is
// a scratch folder of the run, removed on every way out.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kImageUsage = "tinctoria image edit [FILE] [--web FOLDER] [--script FILE|-] [--log]";

int RunImage(std::span<char* const> arguments);

}  // namespace tinctoria_cli
