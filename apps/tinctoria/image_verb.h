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
// Save as DEST (a file of that exact name; one that exists is replaced only with --yes, as the
// window's file dialog asks first). The window's rules hold: a DEST of another type than SOURCE
// is its refusal, which, like a save that fails, ends the run with status 1 and the window's text
// on standard error; a question the options do not answer ends it with status 3 and its text;
// nothing is written then. A plain progress line a stage on standard output, but with --quiet.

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
