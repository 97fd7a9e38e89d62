#pragma once
// A theme's two descriptor files, named after the theme inside its folder:
//   <name>.inf  an INI file with the theme's title and its read-only mark;
//   <name>.elm  the theme's files packed one after another behind a header, a count line and an
//               index of "name,length" lines, each file introduced by the marker "<==MS-Theme==>".
// Paths are Windows paths; text is UTF-8 in memory and ANSI (Windows-1252) in both files.
// Failures raise win::VbError; nothing is written before the new content is known to be complete.

#include <iosfwd>
#include <string>
#include <string_view>

namespace modThemeFiles {

// True when "info"/"readonly" is "true" in any case, or exactly "1".
bool IsThemeReadOnly(const std::string& infPath);
// "info"/"title", or empty.
std::string ReadThemeTitle(const std::string& infPath);
// Writes "info"/"title" and replaces the "Titles" section by the single entry "1033=" + title.
void SetThemeTitle(const std::string& infPath, const std::string& title);

// Copies the source `.inf` to the target (creating `targetFolder` when missing), gives it the
// title and clears its read-only mark.
bool WriteThemeInf(const std::string& sourceInf, const std::string& targetInf, const std::string& targetFolder,
                   const std::string& title);
// Writes the target `.elm` with the header, count and file list of the source `.elm` and the
// lengths and contents of those files as `filesFolder` holds them now. The target is replaced
// only once every packed file has been read, so a failure leaves it as it was.
bool WriteThemeElm(const std::string& sourceElm, const std::string& targetElm, const std::string& filesFolder);

// Reads up to the next line feed, one byte per character; a carriage return before it stays.
// At the end of the file without a line feed, `line` keeps its value and the result is false.
bool ReadElmLine(std::istream& file, std::string& line);
void WriteElmText(std::ostream& file, std::string_view text);
// The text and a line feed, without a carriage return.
void WriteElmLine(std::ostream& file, std::string_view text);
void AppendFileBytes(std::ostream& file, const std::string& path);

}  // namespace modThemeFiles
