/*
 * Translates between Windows path strings and native paths over a prefix folder. NativePath picks
 * a native base from the drive letter or leading separator, then walks the components and matches
 * each against the disk. WindowsPath goes the other way, comparing the absolute path with drive_c
 * as text. The functions for given and outside values first decide which form a string already
 * has, and StaysInsideFolder judges a name without touching the disk.
 */
#include "paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "ansi_text.h"

namespace win {
namespace fs = std::filesystem;
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Repeated, leading and trailing separators give no empty parts: "\a\\b/" yields "a" and "b".
std::vector<std::string> SplitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// The entry of `folder` whose name equals `name` without regard to case; an exact match wins.
fs::path ResolveComponent(const fs::path& folder, const std::string& name) {
  fs::path exact = folder / name;
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is missing still counts as
  // present.
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  // Among names differing only in case, the first one the directory listing gives wins. A folder
  // that is missing or unreadable ends the loop, and the name is kept as written.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (EqualsIgnoreCase(it->path().filename().string(), name)) return it->path();
  return exact;
}

bool IsReservedDeviceName(std::string_view part) {
  // The device is named by the part up to its first dot, blanks before the dot included.
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  // "nul .txt" is cut to "nul" and matches; "com10" has five characters and "com0" lacks a digit
  // from 1 to 9, so neither does.
  const std::string lower = ToLowerAscii(stem);
  if (lower == "con" || lower == "prn" || lower == "aux" || lower == "nul") return true;
  return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) && lower[3] >= '1' &&
         lower[3] <= '9';
}

}  // namespace

bool StaysInsideFolder(std::string_view name) {
  if (name.empty() || name.front() == '\\' || name.front() == '/') return false;
  // The explicit length 2 keeps the NUL in the set; built from the bare literal, the view would
  // stop at ":".
  if (name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
    const std::string_view part = name.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    // The dot test also catches "..", so "a/../b" is refused although it would end up inside the
    // folder.
    if (part.back() == '.' || part.back() == ' ' || IsReservedDeviceName(part)) return false;
  }
  return true;
}

fs::path PrefixFolder() {
  // A variable that is set but empty counts as unset here, and the next choice is tried.
  if (std::string prefix = EnvOrEmpty("TINCTORIA_PREFIX"); !prefix.empty()) return prefix;
  if (std::string data = EnvOrEmpty("XDG_DATA_HOME"); !data.empty()) return fs::path(data) / "tinctoria" / "prefix";
  return fs::path(EnvOrEmpty("HOME")) / ".local" / "share" / "tinctoria" / "prefix";
}

fs::path NativePath(std::string_view windowsPath) {
  if (windowsPath.size() >= 2 && (windowsPath[0] == '\\' || windowsPath[0] == '/') &&
      (windowsPath[1] == '\\' || windowsPath[1] == '/'))
    return {};  // UNC shares have no mapping

  fs::path base;
  std::string_view rest = windowsPath;
  const bool hasDrive =
      windowsPath.size() >= 2 && windowsPath[1] == ':' &&
      ((windowsPath[0] >= 'A' && windowsPath[0] <= 'Z') || (windowsPath[0] >= 'a' && windowsPath[0] <= 'z'));
  if (hasDrive) {
    const char letter = static_cast<char>(ToLowerAscii(windowsPath.substr(0, 1))[0]);
    base = letter == 'z' ? fs::path("/") : PrefixFolder() / (std::string("drive_") + letter);
    rest = windowsPath.substr(2);
  } else if (!windowsPath.empty() && (windowsPath[0] == '\\' || windowsPath[0] == '/')) {
    base = PrefixFolder() / "drive_c";  // a rooted path without drive is on the current drive
  } else {
    std::error_code ec;
    base = fs::current_path(ec);
  }

  fs::path result = base;
  for (const std::string& part : SplitComponents(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." drops the last component as text and stops at the base, so "C:\..\x" stays in
      // drive_c.
      if (result != base) result = result.parent_path();
      continue;
    }
    result = ResolveComponent(result, part);
  }
  return result;
}

std::string WindowsPath(const fs::path& native) {
  std::error_code ec;
  // Both paths are made absolute and normal because the comparison below is purely textual;
  // symbolic links are not resolved.
  fs::path absolute = fs::absolute(native, ec).lexically_normal();
  const fs::path driveC = fs::absolute(PrefixFolder() / "drive_c", ec).lexically_normal();

  std::string drive = "Z:";
  fs::path relative = absolute.relative_path();
  const fs::path insideC = absolute.lexically_relative(driveC);
  // A path outside drive_c comes out starting with "..", while drive_c itself comes out as "." and
  // gives plain "C:\".
  if (!insideC.empty() && *insideC.begin() != "..") {
    drive = "C:";
    relative = insideC == "." ? fs::path() : insideC;
  }
  std::string text = drive + "\\";
  bool first = true;
  for (const fs::path& part : relative) {
    // A trailing slash shows up as an empty last part; skipping it turns "/tmp/" into "Z:\tmp".
    if (part.empty()) continue;
    if (!first) text += '\\';
    text += part.string();
    first = false;
  }
  return text;
}

bool IsDrivePath(std::string_view given) {
  // A separator must follow the colon, so "C:x" is not a drive path and WindowsPathOfGiven treats
  // it as a native name. The cast is needed because isalpha is undefined for negative char values.
  return given.size() >= 3 && std::isalpha(static_cast<unsigned char>(given[0])) && given[1] == ':' &&
         (given[2] == '\\' || given[2] == '/');
}

fs::path AbsoluteNativeOfGiven(std::string_view given) {
  fs::path native = fs::absolute(fs::path(given)).lexically_normal();
  // The check runs on the absolute path, so a "\" in the working folder's own name raises too.
  if (native.native().find('\\') != std::string::npos)
    throw std::invalid_argument(std::string(given) +
                                ": a native name holding \"\\\" has no Windows path (there \"\\\" " +
                                "parts folders); rename it, or give the path as C:\\... or Z:\\...");
  return native;
}

std::string WindowsPathOfGiven(std::string_view given) {
  if (IsDrivePath(given)) return std::string(given);
  return WindowsPath(AbsoluteNativeOfGiven(given));
}

std::string WindowsPathFromOutside(std::string_view value) {
  if (!value.empty() && value[0] == '/') return WindowsPath(fs::path(value));
  return std::string(value);
}

}  // namespace win
