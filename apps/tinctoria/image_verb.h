#pragma once
// tinctoria image edit [FILE] [--web FOLDER] [--script FILE|-] [--log]: Image Tinctoria's window
// over a stand-in FrontPage, with the web in FOLDER open when given and FILE (a disk image)
// opened in it. Without --script the window comes up on the screen (exit 1 without a display).
// With --script the window is played headless from the script (window_scripts/ImageTinctoriaScript.h), printing every
// message box and window that comes up. Status: 0 played, 1 the work failed, 2 bad arguments or
// a bad script line, 3 something came up that the script does not answer, or an answer for
// nothing. --log copies the diagnostic log to standard error. The window's temporary folder is
// a scratch folder of the run, removed on every way out.
//
// tinctoria image recolour SOURCE ...: the same window played from the options: SOURCE opened,
// the sliders moved, the quality typed, then Save (its question answered Yes only with --yes) or
// Save as DEST. The window's rules hold: a DEST of another type than SOURCE is its refusal, which,
// like any question the options do not answer, ends the run with status 3 and its text on
// standard error, nothing written. A plain progress line a stage on standard output, but with
// --quiet.

#include <span>

namespace tinctoria_cli {

inline constexpr const char* kImageUsage =
    "tinctoria image edit [FILE] [--web FOLDER] [--script FILE|-] [--log]\n"
    "  tinctoria image recolour SOURCE [--brightness P] [--saturation P] [--hue D] [--quality Q] "
    "(--save | --save-as DEST) [--yes] [--quiet] [--log]";
inline constexpr const char* kImageRecolourUsage =
    "tinctoria image recolour SOURCE [--brightness P] [--saturation P] [--hue D] [--quality Q] "
    "(--save | --save-as DEST) [--yes] [--quiet] [--log]";

int RunImage(std::span<char* const> arguments);

}  // namespace tinctoria_cli
