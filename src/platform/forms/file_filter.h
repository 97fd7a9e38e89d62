#pragma once
// VB's file-dialog filter text, "GIF files|*.gif|JPEG files|*.jpg;*.jpeg||": descriptions and
// pattern lists alternating, separated by "|". Parsed once here so every toolkit agrees.

#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.gif", "*.*"
};

// Pairs whose description is empty end the list, as the Windows dialog reads it (the trailing
// "||" of the system's filters); a description without patterns matches every file.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// Whether a file name (no folder) matches a pattern of the list; "*" and "?" as Windows has
// them, without regard to case; "*.*" also matches a name without a point.
bool MatchesFileFilter(const FileFilter& filter, std::string_view fileName);

}  // namespace forms
