/*
 * Presents a web's folders and files on disk as the object model's folder and file collections. An
 * object holds the shared web and a "/"-separated path inside it, the empty path being the root,
 * and turns that into a disk path through FileOf when it needs one. The collections keep no list
 * of their own: counting, indexing and finding by name go through ListedNames, which reads the
 * folder afresh and applies the same filter and order. The functions at the end create these
 * objects and answer theme properties.
 */
#include <algorithm>

#include "frontpage/objects.h"
#include "frontpage/theme_properties.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

// The root's empty path must not produce a leading "/": "" and "a" give "a", while "a" and "b"
// give "a/b".
std::string Child(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "/" + std::string(name);
}

// Without a "/", rfind gives npos and adding 1 wraps to 0, so the whole path is returned.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsFolder(const win::DirectoryEntry& entry) { return (entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) != 0; }

// What the web lists of a folder: its own "_vti_" folders never, hidden ones only when the web
// shows hidden pages.
bool IsListed(const WebState& web, const win::DirectoryEntry& entry) {
  // Compared in lower case, so "_VTI_CNF" is left out as well. This holds even when the web shows
  // hidden pages.
  if (win::ToLowerAscii(entry.name).starts_with("_vti_")) return false;
  const bool hidden = WebState::IsHiddenName(entry.name) || (entry.attributes & win::FILE_ATTRIBUTE_HIDDEN);
  return !hidden || web.ShowsHiddenPages();
}

// A folder reached through a link is the web's only when it lies inside the web and does not
// hold the folder that lists it, so that a walk down the web's folders always ends.
bool IsWebSubfolder(const WebState& web, const std::string& path, const std::string& name) {
  const std::string folder = web.FileOf(Child(path, name));
  // The second test drops links that lead back up: a link in "a/b" that points to "a" resolves to
  // a folder holding "a/b", and following it would go round for ever.
  return win::ResolvesInsideFolder(folder, web.Folder()) && !win::ResolvesInsideFolder(web.FileOf(path), folder);
}

// In the order of an NTFS folder, which FrontPage's collections follow: by name without regard
// to case.
std::vector<std::string> ListedNames(const WebState& web, const std::string& path, bool folders) {
  std::vector<std::string> names;
  for (const win::DirectoryEntry& entry : win::ListFolder(web.FileOf(path))) {
    // One listing serves both collections; the folders flag picks which kind of entry is kept.
    if (IsFolder(entry) != folders || !IsListed(web, entry)) continue;
    if (folders && !IsWebSubfolder(web, path, entry.name)) continue;
    names.push_back(entry.name);
  }
  // Names that differ only in case, possible on a case-sensitive disk, count as equal here and
  // stay in the order the disk listed them.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return win::ToLowerAscii(a) < win::ToLowerAscii(b);
  });
  return names;
}

// Indexes start at 0: with 3 entries, 0 to 2 pass and 3 raises the error. The negative test comes
// first because the cast would turn a negative index into a huge one.
void CheckIndex(long index, std::size_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= count) throw win::VbError(win::vbErrSubscriptOutOfRange);
}

// Refusing separators, "." and ".." keeps a name to a single step below its folder, so it cannot
// lead elsewhere by its spelling.
bool IsValidName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string_view::npos;
}

class FileObject final : public com::Object<WebFile> {
 public:
  FileObject(std::shared_ptr<WebState> web, std::string path) : m_web(std::move(web)), m_path(std::move(path)) {}

  std::string Name() override { return LastPart(m_path); }
  std::string Extension() override {
    const std::string name = Name();
    const std::size_t dot = name.rfind('.');
    // The part after the last dot, without the dot: "a.b.htm" gives "htm", and a name that ends in
    // a dot gives an empty extension.
    return dot == std::string::npos ? "" : name.substr(dot + 1);
  }
  std::string Url() override { return m_web->AddressOf(m_path); }
  com::Variant ThemeProperties(int key) override {
    // The page is read from disk at each call, so the answer reflects what is saved there.
    return PageThemeProperty(win::ReadAllBytes(m_web->FileOf(m_path)), key);
  }

 private:
  std::shared_ptr<WebState> m_web;
  std::string m_path;
};

class FilesObject final : public com::Object<WebFiles> {
 public:
  FilesObject(std::shared_ptr<WebState> web, std::string path) : m_web(std::move(web)), m_path(std::move(path)) {}

  long Count() override { return static_cast<long>(ListedNames(*m_web, m_path, false).size()); }
  com::ComPtr<WebFile> Item(long index) override {
    // An index is good just for the folder as it is now: adding "a.htm" before "b.htm" moves the
    // latter from 0 to 1. The returned object holds a path, not an index, so it is not affected.
    const std::vector<std::string> names = ListedNames(*m_web, m_path, false);
    CheckIndex(index, names.size());
    return MakeFileObject(m_web, Child(m_path, names[static_cast<std::size_t>(index)]));
  }
  com::ComPtr<WebFile> Add(std::string_view localFile, bool forceOverwrite) override {
    // Accepts either kind of slash in the local path. A bare file name has none, and npos plus 1
    // wraps to 0 to keep it whole; a path that ends in a slash leaves an empty name, which is
    // refused below.
    std::string name(localFile.substr(localFile.find_last_of("\\/") + 1));
    if (!IsValidName(name)) throw win::VbError(win::vbErrBadFileName);
    // The copy goes straight into the folder on disk, so the next listing picks it up without
    // further bookkeeping.
    win::CopyFile(localFile, m_web->FileOf(Child(m_path, name)), forceOverwrite);
    return MakeFileObject(m_web, Child(m_path, name));
  }

 private:
  std::shared_ptr<WebState> m_web;
  std::string m_path;
};

class FoldersObject final : public com::Object<WebFolders> {
 public:
  FoldersObject(std::shared_ptr<WebState> web, std::string path) : m_web(std::move(web)), m_path(std::move(path)) {}

  long Count() override { return static_cast<long>(ListedNames(*m_web, m_path, true).size()); }
  com::ComPtr<WebFolder> Item(long index) override {
    const std::vector<std::string> names = ListedNames(*m_web, m_path, true);
    CheckIndex(index, names.size());
    return MakeFolderObject(m_web, Child(m_path, names[static_cast<std::size_t>(index)]));
  }
  com::ComPtr<WebFolder> Item(std::string_view name) override {
    // Searches the listed names, so a folder the web does not list is not found by name either.
    // The object gets the spelling found on disk, not the caller's.
    for (const std::string& listed : ListedNames(*m_web, m_path, true))
      if (win::EqualsIgnoreCase(listed, name)) return MakeFolderObject(m_web, Child(m_path, listed));
    throw win::VbError(win::vbErrSubscriptOutOfRange);
  }
  com::ComPtr<WebFolder> Add(std::string_view name) override {
    if (!IsValidName(name)) throw win::VbError(win::vbErrBadFileName);
    const std::string path = Child(m_path, name);
    // Looks at the disk rather than the listing, so a name taken by an unlisted folder or by a
    // file is refused too.
    if (win::FolderExists(m_web->FileOf(path)) || win::FileExists(m_web->FileOf(path)))
      throw win::VbError(win::vbErrFileAlreadyExists);
    m_web->CreateFolder(path);
    return MakeFolderObject(m_web, path);
  }

 private:
  std::shared_ptr<WebState> m_web;
  std::string m_path;
};

class FolderObject final : public com::Object<WebFolder> {
 public:
  FolderObject(std::shared_ptr<WebState> web, std::string path) : m_web(std::move(web)), m_path(std::move(path)) {}

  // The root has no last part, so it goes by the web's name.
  std::string Name() override { return m_path.empty() ? m_web->Name() : LastPart(m_path); }
  std::string Url() override { return m_web->AddressOf(m_path); }
  bool IsRoot() override { return m_path.empty(); }
  com::ComPtr<WebFolders> Folders() override { return com::MakeObject<FoldersObject>(m_web, m_path); }
  com::ComPtr<WebFiles> Files() override { return com::MakeObject<FilesObject>(m_web, m_path); }
  void Delete() override {
    // The root's empty path would otherwise make the line below delete the web's whole folder.
    if (m_path.empty())
      throw win::VbError(win::vbErrInvalidProcedureCall, "The root folder of a web cannot be deleted");
    win::DeleteFolder(m_web->FileOf(m_path));
  }

 private:
  std::shared_ptr<WebState> m_web;
  std::string m_path;
};

}  // namespace

com::ComPtr<WebFolder> MakeFolderObject(std::shared_ptr<WebState> web, std::string path) {
  return com::MakeObject<FolderObject>(std::move(web), std::move(path));
}

com::ComPtr<WebFile> MakeFileObject(std::shared_ptr<WebState> web, std::string path) {
  return com::MakeObject<FileObject>(std::move(web), std::move(path));
}

// Two keys are answered, the name as text and the settings as a 32-bit number; another key raises
// an error rather than giving an empty value.
com::Variant ThemeProperty(const PageTheme& theme, int key) {
  if (key == fpThemeName) return com::Variant(theme.name);
  if (key == fpThemeDefaultSettings) return com::Variant(static_cast<std::int32_t>(theme.settings));
  throw win::VbError(win::vbErrInvalidProcedureCall);
}

com::Variant PageThemeProperty(std::string_view pageText, int key) {
  // A page in which no theme is found answers with the values of a default PageTheme, so asking
  // about it is not an error.
  return ThemeProperty(ReadPageTheme(pageText).value_or(PageTheme{}), key);
}

}  // namespace fp::detail
