/*
 * Finds, lists, unpacks and packs themes, and replaces whole theme folders. A package is a header
 * line, a count line, one "name,length" line for each file, and then a marker and the raw bytes
 * for each file in the same order; PackTheme writes this layout and UnpackTheme reads it front to
 * back through ElmReader. Malformed packages end in Damaged, which throws, while entries that are
 * merely left out go to ReportSkipped. ReplaceFolder copies beside the target and leaves the
 * exchange to SwapInFolder.
 */
#include "frontpage/theme_package.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "win/ansi_text.h"
#include "win/debug_output.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

bool IsOrdinary(const win::DirectoryEntry& entry) {
  return (entry.attributes &
          (win::FILE_ATTRIBUTE_DIRECTORY | win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM)) == 0;
}

bool IsDescriptor(std::string_view name) {
  const std::string lower = win::ToLowerAscii(name);
  return lower.ends_with(".inf") || lower.ends_with(".elm");
}

// It does not return, so callers use the values they have just checked without an else branch.
[[noreturn]] void Damaged(const std::string& elmPath, const std::string& problem) {
  throw win::VbError(win::vbErrInvalidProcedureCall, "The theme package " + elmPath + " is damaged: " + problem);
}

// Walks through the package with a single position that only moves forward, so the lines must be
// read before the file data and each piece in its order. The path serves only the error messages.
class ElmReader {
 public:
  ElmReader(std::string bytes, std::string path) : m_bytes(std::move(bytes)), m_path(std::move(path)) {}

  std::string Line(const char* what) {
    const std::size_t end = m_bytes.find('\n', m_position);
    if (end == std::string::npos) Damaged(m_path, std::string("no ") + what);
    std::string line = m_bytes.substr(m_position, end - m_position);
    m_position = end + 1;
    // Lines may end in "\n" or "\r\n"; the "\r" is dropped so that it does not end up in the
    // length that closes an index line.
    if (line.ends_with('\r')) line.pop_back();
    return line;
  }

  // The returned view points into the reader's own bytes and is valid only while the reader lives.
  std::string_view Take(std::uint64_t length, const std::string& name) {
    if (m_bytes.compare(m_position, kElmMarker.size(), kElmMarker) != 0) Damaged(m_path, "no marker before " + name);
    m_position += kElmMarker.size();
    // The length is compared with what is left, not added to the position, because a huge 64-bit
    // length could make that sum wrap around and pass.
    if (length > m_bytes.size() - m_position) Damaged(m_path, name + " is cut short");
    const std::string_view data = std::string_view(m_bytes).substr(m_position, length);
    m_position += length;
    return data;
  }

 private:
  std::string m_bytes;
  std::string m_path;
  std::size_t m_position = 0;
};

// Blanks around the number are allowed, but the rest must be digits that fit in 64 bits: " 120 "
// gives 120, while "", "-1" and "12x" are damage.
std::uint64_t ParseNumber(std::string_view text, const std::string& elmPath, const std::string& what) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) Damaged(elmPath, "bad " + what);
  return value;
}

// The files of a theme folder that go into its package: what lies inside the folder, outside
// its hidden and system folders, without the folder's own descriptors.
std::vector<std::string> CollectFiles(const std::string& folder) {
  const win::FolderTree tree = win::ListFolderTree(folder);
  ReportSkipped(tree.skipped);
  std::vector<std::string> names;
  std::vector<std::string> leftOut;  // hidden and system folders, with "\\" after them
  for (const win::DirectoryEntry& entry : tree.entries) {
    // This works only when a folder is listed before its contents. The backslash at the end of
    // each prefix keeps a hidden "old" from also shutting out "older\a.gif".
    if (std::any_of(leftOut.begin(), leftOut.end(),
                    [&entry](const std::string& f) { return entry.name.starts_with(f); }))
      continue;
    const bool topLevel = entry.name.find('\\') == std::string::npos;
    if (entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) {
      if (entry.attributes & (win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_SYSTEM))
        leftOut.push_back(entry.name + "\\");
    } else if (IsOrdinary(entry) && !(topLevel && IsDescriptor(entry.name))) {
      names.push_back(entry.name);
    }
  }
  return names;
}

}  // namespace

// The shared folder is searched before the user's, so it wins when both hold the theme. A folder
// counts only when it contains the .elm of the same name; otherwise the result is empty.
std::string FindInstalledTheme(const Installation& installation, std::string_view name) {
  if (name.empty()) return "";
  for (const std::string* themes : {&installation.sharedThemesFolder, &installation.userThemesFolder}) {
    if (themes->empty()) continue;
    const std::string folder = *themes + "\\" + std::string(name);
    if (win::FileExists(folder + "\\" + std::string(name) + ".elm")) return folder;
  }
  return "";
}

std::string ReadThemeLabel(const std::string& folder, std::string_view name) {
  const std::string inf = folder + "\\" + std::string(name) + ".inf";
  char title[1024] = {};
  if (win::FileExists(inf)) win::GetPrivateProfileStringA("info", "title", "", title, sizeof title, inf.c_str());
  // A missing .inf and an empty title both leave the buffer empty, and the theme's name is then
  // the label.
  return title[0] != '\0' ? std::string(title) : std::string(name);
}

std::vector<ThemeEntry> ListThemes(const Installation& installation, const std::string& webThemesFolder) {
  std::vector<ThemeEntry> themes;
  // The first theme of a name wins, ignoring case, so the order of the loops below sets the
  // priority: shared, then user, then web.
  auto add = [&themes](const std::string& folder, const std::string& name) {
    for (const ThemeEntry& known : themes)
      if (win::EqualsIgnoreCase(known.name, name)) return;
    themes.push_back({name, ReadThemeLabel(folder + "\\" + name, name)});
  };
  for (const std::string* root : {&installation.sharedThemesFolder, &installation.userThemesFolder}) {
    if (root->empty() || !win::FolderExists(*root)) continue;
    for (const win::DirectoryEntry& entry : win::ListFolder(*root))
      if ((entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) &&
          win::FileExists(*root + "\\" + entry.name + "\\" + entry.name + ".elm"))
        add(*root, entry.name);
  }
  // Themes of the web need no .elm file to be listed, but their folder must resolve to a place
  // inside the web's themes folder.
  if (!webThemesFolder.empty() && win::FolderExists(webThemesFolder))
    for (const win::DirectoryEntry& entry : win::ListFolder(webThemesFolder))
      if ((entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) &&
          win::ResolvesInsideFolder(webThemesFolder + "\\" + entry.name, webThemesFolder))
        add(webThemesFolder, entry.name);
  std::sort(themes.begin(), themes.end(), [](const ThemeEntry& a, const ThemeEntry& b) {
    return win::ToLowerAscii(a.name) < win::ToLowerAscii(b.name);
  });
  return themes;
}

void UnpackTheme(const std::string& elmPath, const std::string& targetFolder) {
  ElmReader reader(win::ReadAllBytes(elmPath), elmPath);
  reader.Line("header line");
  const std::uint64_t count = ParseNumber(reader.Line("count line"), elmPath, "count line");
  struct Entry {
    std::string name;
    std::uint64_t length;
  };
  // The data starts after the last index line, so the whole index is read first. As a result every
  // name is checked before the first file is written.
  std::vector<Entry> entries;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::string line = reader.Line("index line");
    // The last comma separates the length, so a name may contain commas itself: "a,b.gif,120" is
    // the file "a,b.gif" with 120 bytes.
    const std::size_t comma = line.rfind(',');
    if (comma == std::string::npos) Damaged(elmPath, "index line without a length: " + line);
    // Names are ANSI in the package and UTF-8 in the program; PackTheme converts them the other
    // way.
    Entry entry{win::Utf8FromAnsi(line.substr(0, comma)), ParseNumber(line.substr(comma + 1), elmPath, "length")};
    if (!win::StaysInsideFolder(entry.name)) Damaged(elmPath, "it names a file outside its folder: " + entry.name);
    entries.push_back(std::move(entry));
  }
  for (const Entry& entry : entries) {
    const std::string_view data = reader.Take(entry.length, entry.name);
    std::string target = targetFolder + "\\" + entry.name;
    // Must come before the parent folder is cut off at the last backslash: with "sub/a.gif" the
    // cut would otherwise miss "sub" and its folder would not be made.
    std::replace(target.begin(), target.end(), '/', '\\');
    CreateFolders(target.substr(0, target.rfind('\\')));
    win::WriteAllBytes(target, data);
  }
}

void UnpackInstalledTheme(const std::string& installedFolder, std::string_view name, const std::string& targetFolder) {
  const std::string base = installedFolder + "\\" + std::string(name);
  // The package and its .inf are the theme's only when they lie inside its folder.
  if (!win::ResolvesInsideFolder(base + ".elm", installedFolder))
    throw win::VbError(win::vbErrInvalidProcedureCall,
                       "The theme package " + base + ".elm is a link that leads out of its folder");
  UnpackTheme(base + ".elm", targetFolder);
  // The .inf is optional. When present it is copied after unpacking, so it replaces a file of that
  // name from the package. A link that leads outside is only reported here, whereas for the
  // package itself it is an error.
  if (!win::FileExists(base + ".inf")) return;
  if (win::ResolvesInsideFolder(base + ".inf", installedFolder))
    win::CopyFile(base + ".inf", targetFolder + "\\" + std::string(name) + ".inf", true);
  else
    ReportSkipped({{base + ".inf", "a link that leads out of the folder"}});
}

void PackTheme(const std::string& folder, const std::string& elmPath) {
  const std::vector<std::string> names = CollectFiles(folder);
  std::string index = std::string(kElmHeader) + "\n" + std::to_string(names.size()) + "\n";
  std::string body;
  for (const std::string& name : names) {
    const std::string bytes = win::ReadAllBytes(folder + "\\" + name);
    // The length counts the file's bytes without the marker. A folder holding only a 5-byte
    // "a.gif" gives the count 1, the line "a.gif,5", then the marker and the 5 bytes.
    index += win::AnsiFromUtf8(name) + "," + std::to_string(bytes.size()) + "\n";
    body += kElmMarker;
    body += bytes;
  }
  // Written only after every file has been read, so a failed read leaves an existing package as it
  // was.
  win::ReplaceFileAtomically(elmPath, index + body);
}

void ReplaceFolder(const std::string& source, const std::string& target) {
  // The copy is made beside the target and takes its place whole, so that FrontPage killed while
  // copying never leaves a theme folder with part of its files.
  const std::string fresh = target + "~copying";
  // Clears what an interrupted copy left behind, so that its files do not mix with the new ones.
  if (win::FolderExists(fresh)) win::DeleteFolder(fresh);
  CreateFolders(target.substr(0, target.rfind('\\')));
  ReportSkipped(win::CopyFolder(source, fresh));
  SwapInFolder(fresh, target);
}

// Puts the content of `fresh` at `target`; when it succeeds, `fresh` no longer exists under its
// own name.
void SwapInFolder(const std::string& fresh, const std::string& target) {
  if (win::FolderExists(target)) {
    const std::string from = win::NativePath(fresh).string();
    const std::string to = win::NativePath(target).string();
    // The exchange needs both folders to exist on the same file system. It swaps them in one step,
    // so there is a folder at the target throughout.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
      win::DeleteFolder(fresh);  // the old content, now in its place
      return;
    }
    // The target has to be gone before the rename below can put the new folder in its place.
    win::DeleteFolder(target);  // a file system that cannot exchange
  }
  win::RenameFile(fresh, target);
}

void ReportSkipped(const std::vector<win::SkippedEntry>& skipped) {
  for (const win::SkippedEntry& entry : skipped)
    win::OutputDebugStringA(("FrontPage: left out " + entry.path + ", " + entry.reason).c_str());
}

// Creates missing parents first by calling itself on the shorter path until it meets a folder that
// exists. For "C:\a\b" with only "C:\" there, "C:\a" is made before "C:\a\b".
void CreateFolders(const std::string& path) {
  if (path.empty() || win::FolderExists(path)) return;
  const std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos && slash > 0) CreateFolders(path.substr(0, slash));
  // Checked again because the call above may have made this very folder: for "C:\a\" the shortened
  // path is "C:\a".
  if (!win::FolderExists(path)) win::CreateFolder(path);
}

}  // namespace fp::detail
