/*
 * Holds independent helpers for image types, file names, the folder for working files, registry
 * strings, shell calls and message placeholders. They share no state; the folder search falls back
 * on the registry helper when the environment names no folder.
 */
#include "shared/path_utilities.h"

#include "shared/RegKey.h"
#include "win/ansi_text.h"
#include "win/environment.h"
#include "win/module.h"
#include "win/shell.h"

namespace modSharedCode {
namespace {

// The lower-case text after the last ".", or nothing when there is no ".".
bool TakeExtension(const std::string& name, std::string& extension) {
  // The search covers the whole path: "a.b.JPG" gives "jpg", while "my.dir\photo" gives
  // "dir\photo", which matches no image type.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  extension = win::ToLowerAscii(std::string_view(name).substr(dot + 1));
  return true;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // Searching on from behind the inserted text keeps a value that contains the placeholder from
  // being replaced without end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The first source that is not empty wins: TMP, TEMP, the user's desktop folder, then a module
// folder found through this function's own address.
std::string GetTempFolder() {
  std::string folder = win::GetEnvironmentVariable("TMP");
  if (folder.empty()) folder = win::GetEnvironmentVariable("TEMP");
  // An empty desktop value would put the working files in whatever folder is current.
  if (folder.empty() && (!ReadRegString(win::HKEY_CURRENT_USER, kShellFoldersKey, "desktop", folder) || folder.empty()))
    folder = win::GetModuleFolder(reinterpret_cast<const void*>(&GetTempFolder));
  // Lets callers append a file name directly.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

bool ReadRegString(win::HKEY root, const std::string& path, const std::string& name, std::string& value) {
  RegKey key;
  if (!key.OpenKey(root, path)) return false;
  return key.QueryValueEx_SZ(name, value);
}

int GetImageType(const std::string& name) {
  std::string extension;
  if (!TakeExtension(name, extension)) return kImageOther;
  if (extension == "gif") return kImageGif;
  if (extension == "jpg" || extension == "jpeg") return kImageJpeg;
  if (extension == "bmp") return kImageBmp;
  if (extension == "png") return kImagePng;
  return kImageOther;
}

bool IsJpegFile(const std::string& name) {
  std::string extension;
  return TakeExtension(name, extension) && (extension == "jpg" || extension == "jpeg");
}

// Checks a copy without outer blanks; the caller's name keeps them. Bytes are compared unsigned,
// so UTF-8 bytes from 0x80 up do not count as control characters.
bool IsValidFileName(const std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  // Also turns away "." and "..".
  if (trimmed[0] == '.') return false;
  if (trimmed.find_first_of("\\/#:*?<>|\"") != std::string::npos) return false;
  // Windows refuses control characters in names, and a NUL would cut the path short.
  for (unsigned char c : trimmed)
    if (c < 0x20) return false;
  return true;
}

std::intptr_t ShellOpen(const std::string& target, const std::string& parameters) {
  // ShellExecute reports success with a value above 32; smaller ones are error codes.
  return win::ShellExecuteA(nullptr, "open", target.c_str(), parameters.c_str(), "", win::SW_SHOWNORMAL);
}

std::string ExpandPlaceholders(const std::string& text, const std::vector<std::string>& values) {
  std::string result = text;
  // Placeholders count from 1, the vector from 0: "%1 of %2" with "3" and "8" gives "3 of 8".
  for (std::size_t i = 0; i < values.size(); ++i) ReplaceAll(result, "%" + std::to_string(i + 1), values[i]);
  return result;
}

}  // namespace modSharedCode
