#pragma once
// Small shared routines: the temporary folder, one registry string, image kinds by extension,
// names typed by the user, opening a link through the shell, numbered placeholders.

#include <cstdint>
#include <string>
#include <vector>

#include "win/registry.h"

namespace modSharedCode {

// Under HKEY_CURRENT_USER: the user's folders ("AppData", "Desktop", ...) as Windows paths.
inline constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The image kinds GetImageType tells apart by extension.
enum ImageType : int { kImageOther = 0, kImageGif = 1, kImageJpeg = 2, kImageBmp = 3, kImagePng = 4 };

// TMP, else TEMP, else the user's desktop folder, else the folder of this library; ends in "\".
std::string GetTempFolder();

// A plain string value; `value` is left as it was when anything fails.
bool ReadRegString(win::HKEY root, const std::string& path, const std::string& name, std::string& value);

int GetImageType(const std::string& name);
bool IsJpegFile(const std::string& name);

// Whether a file or theme name typed by the user can be used: not blank, not starting with ".",
// none of \ / # : * ? < > | " and no control characters.
bool IsValidFileName(const std::string& name);

// Opens a file, folder or link with the shell's "open" verb; above 32 on success.
std::intptr_t ShellOpen(const std::string& target, const std::string& parameters);

// Replaces every "%1" with values[0], then every "%2" with values[1], and so on.
std::string ExpandPlaceholders(const std::string& text, const std::vector<std::string>& values);

}  // namespace modSharedCode
