#pragma once
// FrontPage's installed themes: a folder per theme in the shared or the user themes folder,
// holding <name>.inf (its title) and <name>.elm (its files packed one after another: a header
// line, a count line, "name,length" index lines, then each file behind "<==MS-Theme==>").
// Applying a theme unpacks the .elm; taking a theme from a web packs one.

#include <string>
#include <string_view>
#include <vector>

#include "frontpage/installation.h"
#include "win/files.h"

namespace fp::detail {

inline constexpr std::string_view kElmMarker = "<==MS-Theme==>";
inline constexpr std::string_view kElmHeader = "FrontPage Theme Elements 1.0";

// The folder of an installed theme (one with its .elm), the shared folder first; empty when
// neither themes folder holds it.
std::string FindInstalledTheme(const Installation& installation, std::string_view name);

// The "info"/"title" of <folder>\<name>.inf, or the name when there is none.
std::string ReadThemeLabel(const std::string& folder, std::string_view name);

struct ThemeEntry {
  std::string name;
  std::string label;
};

// The installed themes and those only in `webThemesFolder` (may be empty), each name once
// (compared without regard to case; the shared folder's entry wins), sorted by name.
std::vector<ThemeEntry> ListThemes(const Installation& installation, const std::string& webThemesFolder);

// Writes the files packed in `elmPath` into `targetFolder` (which must exist). A damaged
// package, or one naming a file outside the folder, raises error 5 naming the problem;
// files it wrote before stay.
void UnpackTheme(const std::string& elmPath, const std::string& targetFolder);

// Writes the files of the installed theme in `installedFolder` (its package unpacked) and its
// .inf into `targetFolder` (which must exist), as FrontPage copies a theme it applies. A package
// that is a link leading out of the theme's folder raises error 5, as a damaged one does; such an
// .inf is left out and reported.
void UnpackInstalledTheme(const std::string& installedFolder, std::string_view name, const std::string& targetFolder);

// Packs every ordinary file below `folder` except the descriptor files (.inf, .elm) at its top,
// in name order, into `elmPath`, replacing it atomically.
void PackTheme(const std::string& folder, const std::string& elmPath);

// Replaces `target` by a copy of `source` with everything in it, made beside it first.
void ReplaceFolder(const std::string& source, const std::string& target);
// Puts the folder `fresh` in the place of `target` (Windows paths) in one step, the two exchanged
// and the old content deleted after, so that FrontPage killed at any moment leaves `target` whole,
// old or new. A `fresh` left by a kill is the old content, for the next caller to delete.
void SwapInFolder(const std::string& fresh, const std::string& target);

// What a copy or a walk of a theme or a web left out (links that lead out of it, into a loop or
// nowhere) goes to the debugger output, as FrontPage keeps no log of its own.
void ReportSkipped(const std::vector<win::SkippedEntry>& skipped);

// Creates the folder and any missing parents (Windows path).
void CreateFolders(const std::string& path);

}  // namespace fp::detail
