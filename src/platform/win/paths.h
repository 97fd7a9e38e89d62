#pragma once
// Windows path strings over a prefix folder, as in a Wine prefix: drive C: is
// <prefix>/drive_c, Z: is the native root, and every other letter X: is <prefix>/drive_x.
// The prefix is $TINCTORIA_PREFIX, else $XDG_DATA_HOME/tinctoria/prefix, else
// ~/.local/share/tinctoria/prefix. Components resolve case-insensitively, as on Windows.

#include <filesystem>
#include <string>
#include <string_view>

namespace win {

std::filesystem::path PrefixFolder();

// The native path for a Windows path ("C:\Users\me\x.gif", "Z:\tmp\x.gif", or a relative
// path). Each existing component is matched without regard to case; components that do not
// exist yet are kept as written, so the result also names files about to be created.
// A UNC path or an unknown form gives an empty path.
std::filesystem::path NativePath(std::string_view windowsPath);

// The Windows path for a native path: C:\... inside drive_c, Z:\... for everything else.
// This is how native paths from the outside world (environment, file dialogs) enter.
std::string WindowsPath(const std::filesystem::path& native);

// A value from outside that may be native ("/tmp") or already Windows ("C:\Temp"); a native
// absolute path enters as Z:\..., anything else is returned unchanged.
std::string WindowsPathFromOutside(std::string_view value);

// A path a person gives (on a command line, in a session script): a drive path ("C:\..." or
// "C:/...") stays; a native one is made absolute (against the working folder) and enters as
// WindowsPath makes it. A native name holding "\" has no Windows form, since the "\" would part
// it into folders: std::invalid_argument, saying so.
bool IsDrivePath(std::string_view given);
std::filesystem::path AbsoluteNativeOfGiven(std::string_view given);
std::string WindowsPathOfGiven(std::string_view given);

// Whether a relative name read from a file (a stylesheet's url, a package's index) names
// something inside the folder it is read against, whichever way Windows would read it: not
// rooted, no drive or UNC share, no ".." part, no NUL, no ":" (drive or alternate data
// stream), no part ending in a dot or a blank (Windows strips those, so "..." and ".. " climb
// too), no reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension).
bool StaysInsideFolder(std::string_view name);

}  // namespace win
