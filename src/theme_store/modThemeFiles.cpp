#include "theme_store/modThemeFiles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "theme_store/modFPOLE.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/vb_error.h"

namespace modThemeFiles {
namespace {

constexpr std::string_view kMarker = "<==MS-Theme==>";
constexpr int kMaxFileCount = 32767;  // the count is read as a 16-bit integer

std::string ReadProfileText(const char* section, const char* key, const char* defaultValue, std::uint32_t size,
                            const std::string& infPath) {
  std::string buffer(size, '\0');
  win::GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), size, infPath.c_str());
  std::string text = win::Utf8FromAnsi(buffer);
  modFPOLE::StripAtNull(text, true);
  return text;
}

// A title is one INI value: a line break or NUL would split it into lines or entries of their own.
void CheckTitle(const std::string& title) {
  if (title.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    throw win::VbError(win::vbErrInvalidProcedureCall, "A theme title cannot contain line breaks or NUL characters");
}

void WriteTitlesSectionAndFlush(const std::string& infPath, const std::string& title) {
  std::string data = win::AnsiFromUtf8("1033=" + title);
  data.append(2, '\0');
  win::WritePrivateProfileSectionA("Titles", data.c_str(), infPath.c_str());
  win::WritePrivateProfileStringA(nullptr, nullptr, nullptr, infPath.c_str());
}

// A text from a file as an error message may quote it: one printable line, not too long.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMaxShown = 40;
  std::size_t cut = std::min(text.size(), kMaxShown);
  while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
  std::string shown(text.substr(0, cut));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  return cut < text.size() ? shown + "..." : shown;
}

// The count line as the 16-bit whole number it must be; blanks and a carriage return around it
// are allowed, as the original's numeric conversion allows them.
int ParseFileCount(const std::string& line, const std::string& sourceElm) {
  std::size_t i = 0;
  const auto isBlank = [&](std::size_t at) { return line[at] == ' ' || line[at] == '\t' || line[at] == '\r'; };
  while (i < line.size() && isBlank(i)) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  const std::size_t digitsStart = i;
  long long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    if (value <= kMaxFileCount) value = value * 10 + (line[i] - '0');
  const bool hasDigits = i > digitsStart;
  while (i < line.size() && isBlank(i)) ++i;
  if (negative) value = -value;
  if (!hasDigits || i != line.size() || value < 0 || value > kMaxFileCount)
    throw win::VbError(win::vbErrTypeMismatch, "Type mismatch: the file count \"" + Shown(line) + "\" of " + sourceElm +
                                                   " is not a number from 0 to 32767");
  return static_cast<int>(value);
}

// The file name of an index line: everything before its last comma.
std::string NameOfIndexLine(const std::string& line) {
  const std::size_t comma = line.rfind(',');
  return comma == std::string::npos ? line : line.substr(0, comma);
}

// The path of the file an index line names, which must exist inside `filesFolder`: the index
// of a damaged or foreign `.elm` must not pack a file from anywhere else.
std::string PackedFilePath(const std::string& filesFolder, const std::string& name, int indexLine,
                           const std::string& sourceElm) {
  const std::string where = " on line " + std::to_string(indexLine) + " of " + sourceElm;
  if (name.empty()) throw win::VbError(win::vbErrFileNotFound, "File not found: no file name" + where);
  if (!win::StaysInsideFolder(name))
    throw win::VbError(win::vbErrBadFileName,
                       "Bad file name \"" + Shown(name) + "\"" + where + ": it lies outside the theme's folder");
  std::string path = filesFolder + "\\" + name;
  if (!win::FileExists(path)) throw win::VbError(win::vbErrFileNotFound, "File not found: " + path);
  return path;
}

}  // namespace

bool IsThemeReadOnly(const std::string& infPath) {
  const std::string mark = ReadProfileText("info", "Readonly", "false", 10, infPath);
  return win::EqualsIgnoreCase(mark, "true") || mark == "1";
}

std::string ReadThemeTitle(const std::string& infPath) { return ReadProfileText("info", "title", "", 1024, infPath); }

void SetThemeTitle(const std::string& infPath, const std::string& title) {
  CheckTitle(title);
  win::WritePrivateProfileStringA("info", "title", win::AnsiFromUtf8(title).c_str(), infPath.c_str());
  WriteTitlesSectionAndFlush(infPath, title);
}

bool WriteThemeInf(const std::string& sourceInf, const std::string& targetInf, const std::string& targetFolder,
                   const std::string& title) {
  CheckTitle(title);
  if (!win::FileExists(sourceInf)) throw win::VbError(win::vbErrFileNotFound, "File not found: " + sourceInf);
  if (!win::FolderExists(targetFolder)) win::CreateFolder(targetFolder);
  // The profile writes go to a copy beside the target, which then replaces it in one step: a
  // save cut short leaves the theme's .inf as it was or as it is to be, never in between.
  const std::string draft = win::MakeSiblingTemporary(targetInf);
  try {
    win::WriteAllBytes(draft, win::ReadAllBytes(sourceInf));
    win::WritePrivateProfileStringA("info", "title", win::AnsiFromUtf8(title).c_str(), draft.c_str());
    win::WritePrivateProfileStringA("info", "readonly", "0", draft.c_str());
    WriteTitlesSectionAndFlush(draft, title);
    win::ReplaceFileAtomically(targetInf, win::ReadAllBytes(draft));
  } catch (...) {
    if (win::FileExists(draft)) win::DeleteFile(draft);
    throw;
  }
  win::DeleteFile(draft);
  return true;
}

bool WriteThemeElm(const std::string& sourceElm, const std::string& targetElm, const std::string& filesFolder) {
  if (!win::FileExists(sourceElm)) throw win::VbError(win::vbErrFileNotFound, "File not found: " + sourceElm);
  std::ifstream source(win::NativePath(sourceElm), std::ios::binary);
  if (!source) throw win::VbError(win::vbErrPathFileAccess, "Path/File access error: " + sourceElm);

  std::string header;
  std::string count;
  ReadElmLine(source, header);
  ReadElmLine(source, count);
  const int fileCount = ParseFileCount(count, sourceElm);
  // Lines missing at the end of a truncated index give empty names, which are refused below.
  std::vector<std::string> names(static_cast<std::size_t>(fileCount));
  for (std::string& name : names) {
    std::string line;
    ReadElmLine(source, line);
    name = NameOfIndexLine(line);
  }
  source.close();

  std::vector<std::string> paths;
  std::vector<std::uint64_t> lengths;
  for (std::size_t i = 0; i < names.size(); ++i) {
    paths.push_back(PackedFilePath(filesFolder, names[i], static_cast<int>(i) + 3, sourceElm));
    lengths.push_back(win::FileLength(paths.back()));
  }

  std::ostringstream target;
  WriteElmLine(target, header);
  WriteElmLine(target, count);
  for (std::size_t i = 0; i < names.size(); ++i) WriteElmLine(target, names[i] + "," + std::to_string(lengths[i]));
  for (std::size_t i = 0; i < names.size(); ++i) {
    WriteElmText(target, kMarker);
    const std::streamoff before = target.tellp();
    AppendFileBytes(target, paths[i]);
    // The index promises this many bytes; a file changed in between would shift every later one.
    if (static_cast<std::uint64_t>(target.tellp() - before) != lengths[i])
      throw win::VbError(win::vbErrPathFileAccess, "Path/File access error: " + paths[i] + " changed while saving");
  }
  win::ReplaceFileAtomically(targetElm, std::move(target).str());
  return true;
}

bool ReadElmLine(std::istream& file, std::string& line) {
  std::string bytes;
  if (!std::getline(file, bytes, '\n') || file.eof()) return false;
  line = win::Utf8FromAnsi(bytes);
  return true;
}

void WriteElmText(std::ostream& file, std::string_view text) {
  const std::string bytes = win::AnsiFromUtf8(text);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteElmLine(std::ostream& file, std::string_view text) {
  WriteElmText(file, text);
  file.put('\n');
}

void AppendFileBytes(std::ostream& file, const std::string& path) {
  const std::string bytes = win::ReadAllBytes(path);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace modThemeFiles
