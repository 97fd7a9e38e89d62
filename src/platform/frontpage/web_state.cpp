/*
 * Keeps the state of one open web: its folder, its properties as read from the properties file,
 * and the list of open pages, whose last entry is the frontmost. Applying a theme first brings the
 * theme's files into the web, then records it in the properties or the page, and finally refreshes
 * the cached working copy. Pages on disk and open documents are changed separately, since a
 * document may hold unsaved edits. Theme folders are built beside their place and swapped in, so a
 * failed copy leaves the old one standing.
 */
#include "frontpage/web_state.h"

#include <algorithm>
#include <functional>

#include "frontpage/theme_package.h"
#include "frontpage/web_address.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace fp::detail {
namespace {

constexpr const char* kPropertiesFile = "_vti_pvt\\service.cnf";
// Both keys must be in lower case, because ApplyTheme stores them as they stand while Property
// looks up the lowered form.
constexpr const char* kThemeNameKey = "vti_themedefault";
constexpr const char* kThemeSettingsKey = "vti_themesettings";
// A new page, as FrontPage's page editor starts one.
constexpr std::string_view kNewPage =
    "<html>\r\n\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"en-us\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
    "<title>New Page 1</title>\r\n</head>\r\n\r\n<body>\r\n\r\n</body>\r\n\r\n</html>\r\n";

bool IsPageName(std::string_view name) {
  const std::string lower = win::ToLowerAscii(name);
  return lower.ends_with(".htm") || lower.ends_with(".html");
}

void MarkHidden(const std::string& path) {
  // The "_" of the name hides it from FrontPage's listings anyway; the mark is for other tools.
  try {
    // Best effort: a folder that cannot be marked is still used, so the error ends here.
    win::SetFileAttributes(path, win::FILE_ATTRIBUTE_HIDDEN);
  } catch (const win::VbError&) {
  }
}

// Every page that lies inside the web, outside its hidden folders, as "/"-separated paths; a
// link out of the web or into a loop is not followed, so no page elsewhere is ever rewritten.
void ForEachPageFile(const std::string& folder, const std::function<void(const std::string&)>& visit) {
  // The whole listing is in hand before the first visit, so files a visitor replaces do not
  // disturb the walk.
  const win::FolderTree tree = win::ListFolderTree(folder);
  ReportSkipped(tree.skipped);
  std::vector<std::string> hidden;  // hidden folders, with "\\" after them
  for (const win::DirectoryEntry& entry : tree.entries) {
    // Relies on a folder being listed before its contents. The "\\" at the end of each prefix
    // keeps a hidden folder "old" from also hiding "older\\a.htm".
    if (std::any_of(hidden.begin(), hidden.end(), [&entry](const std::string& h) { return entry.name.starts_with(h); }))
      continue;
    const std::string name = entry.name.substr(entry.name.rfind('\\') + 1);
    const bool isHidden = WebState::IsHiddenName(name) || (entry.attributes & win::FILE_ATTRIBUTE_HIDDEN);
    if (entry.attributes & win::FILE_ATTRIBUTE_DIRECTORY) {
      if (isHidden) hidden.push_back(entry.name + "\\");
    } else if (!isHidden && IsPageName(name)) {
      std::string path = entry.name;
      std::replace(path.begin(), path.end(), '\\', '/');
      visit(path);
    }
  }
}

// Copies an installed theme's files and its .inf into `target`, replacing what it held only once
// the whole package has been read, so that a damaged package leaves the old copy in place.
void CopyInstalledTheme(const std::string& installedFolder, std::string_view name, const std::string& target) {
  const std::string fresh = target + "~unpacking";
  // A folder of this name is left from a run that was cut short; its files must not mix with the
  // new ones.
  if (win::FolderExists(fresh)) win::DeleteFolder(fresh);
  CreateFolders(fresh);
  try {
    UnpackInstalledTheme(installedFolder, name, fresh);
  } catch (const win::VbError&) {
    // The half-filled folder is dropped and the error passed on; `target` has not been touched
    // yet.
    win::DeleteFolder(fresh);
    throw;
  }
  SwapInFolder(fresh, target);
}

}  // namespace

WebState::WebState(std::string folder, std::shared_ptr<const Installation> installation)
    : m_folder(std::move(folder)), m_installation(std::move(installation)) {
  while (m_folder.size() > 3 && m_folder.back() == '\\') m_folder.pop_back();
  if (!win::FolderExists(m_folder)) throw win::VbError(win::vbErrPathNotFound);
  // The folder must have lost its trailing backslashes by now, as addresses and file names are
  // made by adding a separator to it. Reload comes last because it builds a file name from the
  // folder.
  m_address = WebAddressOfFolder(m_folder);
  Reload();
}

// "C:\My Webs\Sample" gives "Sample"; a web at a drive's root has an empty name.
std::string WebState::Name() const { return m_folder.substr(m_folder.rfind('\\') + 1); }

// Turns a path inside the web into a Windows path: "images/a.gif" becomes "<folder>\images\a.gif",
// and the empty path the web's folder itself. It does not look for ".."; LocateFolder and Open
// pass paths PathInWeb has already folded.
std::string WebState::FileOf(std::string_view path) const {
  std::string file = m_folder;
  if (!path.empty()) file += "\\" + std::string(path);
  std::replace(file.begin(), file.end(), '/', '\\');
  return file;
}

std::string WebState::AddressOf(std::string_view path) const {
  return path.empty() ? m_address : m_address + "/" + std::string(path);
}

std::optional<std::string> WebState::LocateFolder(std::string_view address) const {
  std::optional<std::string> path = PathInWeb(m_address, address);
  if (!path || !win::FolderExists(FileOf(*path))) return std::nullopt;
  return path;
}

bool WebState::IsHiddenName(std::string_view name) { return name.starts_with('_'); }

// Creates each missing level in turn, so "a/_b/c" makes "a", then "a/_b", then "a/_b/c". Only
// levels made here are marked hidden; those already there keep their attributes.
void WebState::CreateFolder(std::string_view path) const {
  std::string built;
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string part(path.substr(start, end - start));
    built += (built.empty() ? "" : "/") + part;
    const std::string file = FileOf(built);
    if (!win::FolderExists(file)) {
      win::CreateFolder(file);
      if (IsHiddenName(part)) MarkHidden(file);
    }
    start = end + 1;
  }
}

// Values are stored as a two-letter type, "|" and the text, so "IR|12" gives the number 12 and
// "BR|true" gives True. A number that cannot be read or does not fit counts as 0, and other types
// come back as plain text.
std::optional<com::Variant> WebState::Property(std::string_view key) const {
  const auto found = m_properties.find(win::ToLowerAscii(key));
  if (found == m_properties.end()) return std::nullopt;
  const std::string& stored = found->second;
  const std::string type = stored.substr(0, 2);
  const std::string value = stored.size() > 3 ? stored.substr(3) : "";
  if (type == "IR") {
    try {
      return com::Variant(static_cast<std::int32_t>(std::stol(value)));
    } catch (const std::exception&) {
      return com::Variant(std::int32_t{0});
    }
  }
  if (type == "BR") return com::Variant(win::EqualsIgnoreCase(value, "true"));
  return com::Variant(value);
}

bool WebState::ShowsHiddenPages() const {
  const std::optional<com::Variant> value = Property("vti_showhiddenpages");
  try {
    // A value that cannot be read as a Boolean counts as not showing hidden pages, rather than
    // making every folder listing fail.
    return value && value->ToBool();
  } catch (const win::VbError&) {
    return false;
  }
}

void WebState::Reload() {
  m_properties.clear();
  // Set before the file is read, so the key exists even in a web without a properties file; a line
  // in the file replaces it.
  m_properties["vti_showhiddenpages"] = "IR|0";
  const std::string file = FileOf("") + "\\" + kPropertiesFile;
  if (!win::FileExists(file)) return;
  const std::string text = win::ReadAllBytes(file);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.pop_back();
    const std::size_t colon = line.find(':');
    // A line that is not "key:TYPE|value" is not FrontPage's and is skipped.
    if (colon == std::string::npos || colon == 0 || line.size() < colon + 4 || line[colon + 3] != '|') continue;
    m_properties[win::ToLowerAscii(line.substr(0, colon))] = line.substr(colon + 1);
  }
}

void WebState::WriteProperties() const {
  // The folder may be missing in a web that never had properties, and the replacement file needs
  // it.
  CreateFolder("_vti_pvt");
  std::string text;
  for (const auto& [key, value] : m_properties) text += key + ":" + value + "\r\n";
  win::ReplaceFileAtomically(FileOf("") + "\\" + kPropertiesFile, text);
}

PageTheme WebState::Theme() const {
  PageTheme theme;
  // Without the keys, the fields keep PageTheme's defaults.
  if (const std::optional<com::Variant> name = Property(kThemeNameKey)) theme.name = name->ToString();
  if (const std::optional<com::Variant> settings = Property(kThemeSettingsKey)) theme.settings = settings->ToLong();
  return theme;
}

std::string WebState::TakeThemeIntoWeb(std::string_view name) const {
  const std::string target = ThemesFolder() + "\\" + std::string(name);
  const std::string installed = FindInstalledTheme(Setup(), name);
  // Checked before anything is created, so an unknown name leaves the web unchanged. A theme found
  // only in the web is used as it is; an installed one replaces the web's copy.
  if (installed.empty() && !win::FolderExists(target))
    throw win::VbError(win::vbErrInvalidProcedureCall, "The theme \"" + std::string(name) + "\" is not installed");
  CreateFolder("_themes");
  if (!installed.empty()) CopyInstalledTheme(installed, name, target);
  return target;
}

bool WebState::IsOwnFolder(const std::string& folder) const {
  if (win::ResolvesInsideFolder(folder, m_folder)) return true;
  ReportSkipped({{folder, "a link that leads out of the web"}});
  return false;
}

// The web's own copy goes before the installed theme, as it may differ from it. Nothing is done
// without a cache folder or a theme name.
void WebState::CacheTheme(std::string_view name) const {
  const std::string& cache = Setup().themeCacheFolder;
  if (cache.empty() || name.empty()) return;
  // Joined without a separator, so the configured cache folder has to end in one.
  const std::string target = cache + std::string(name);
  const std::string inWeb = ThemesFolder() + "\\" + std::string(name);
  if (win::FolderExists(inWeb)) {
    // When the web's copy is a link leading out of the web, the cache stays as it was; the
    // installed theme does not step in.
    if (IsOwnFolder(inWeb)) ReplaceFolder(inWeb, target);
    return;
  }
  if (const std::string installed = FindInstalledTheme(Setup(), name); !installed.empty())
    CopyInstalledTheme(installed, name, target);
}

void WebState::ApplyTheme(std::string_view name, int settings) {
  // Comes first because it raises the error for an unknown theme; properties and pages are still
  // untouched then.
  TakeThemeIntoWeb(name);
  m_properties[kThemeNameKey] = "SR|" + std::string(name);
  m_properties[kThemeSettingsKey] = "IR|" + std::to_string(settings);
  WriteProperties();

  const PageTheme theme{std::string(name), settings, true};
  // A page with no theme of its own counts as following the web's, so it takes the theme as well;
  // only a page given one through ApplyPageTheme, with `followsWeb` false, keeps its own.
  auto followsWeb = [](std::string_view text) {
    const std::optional<PageTheme> own = ReadPageTheme(text);
    return !own || own->followsWeb;
  };
  ForEachPageFile(m_folder, [&](const std::string& path) {
    const std::string file = FileOf(path);
    const std::string text = win::ReadAllBytes(file);
    if (followsWeb(text)) win::ReplaceFileAtomically(file, WritePageTheme(text, theme));
  });
  // Open documents are rewritten from their own text, not reloaded, so unsaved edits survive. New
  // pages, which have no path yet, are passed over.
  for (const std::shared_ptr<OpenPage>& page : m_pages)
    if (!page->path.empty() && followsWeb(page->document.Text()))
      page->document = html::Document(WritePageTheme(page->document.Text(), theme), page->document.URL());
  // The web's views show its theme now, so FrontPage keeps a working copy of it.
  CacheTheme(name);
}

void WebState::ApplyPageTheme(OpenPage& page, std::string_view name, int settings) {
  TakeThemeIntoWeb(name);
  // `followsWeb` is false here, which makes a later ApplyTheme leave this page alone. The web's
  // own theme properties are not changed.
  const PageTheme theme{std::string(name), settings, false};
  page.document = html::Document(WritePageTheme(page.document.Text(), theme), page.document.URL());
  // The theme is the page's from now on, whether or not the window's other edits are saved.
  if (!page.path.empty()) {
    const std::string file = FileOf(page.path);
    // Starts from the text on disk, not from the document, so the theme is saved without the
    // window's unsaved edits.
    win::ReplaceFileAtomically(file, WritePageTheme(win::ReadAllBytes(file), theme));
  }
  CacheTheme(name);
}

std::vector<std::pair<std::string, std::string>> WebState::ThemeNamesAndLabels() const {
  std::vector<ThemeEntry> entries = ListThemes(Setup(), ThemesFolder());
  // FrontPage's list leads with the themes of the pages it has open, the frontmost page's first,
  // as the tools expect ("open one or more pages ... that use theme(s) you wish to edit").
  auto next = entries.begin();
  // Walks from the back, where the frontmost page stands.
  for (auto page = m_pages.rbegin(); page != m_pages.rend(); ++page) {
    const std::optional<PageTheme> theme = ReadPageTheme((*page)->document.Text());
    if (!theme) continue;
    const auto found = std::find_if(
        next, entries.end(), [&](const ThemeEntry& entry) { return win::EqualsIgnoreCase(entry.name, theme->name); });
    // Everything before `next` is already placed and no longer searched, so a theme used by two
    // pages keeps its first position. With A B C D, the frontmost page on C and the one behind it
    // on D, the list becomes C A B D, then C D A B. The rotation keeps the rest in name order.
    if (found != entries.end()) next = std::rotate(next, found, found + 1);
  }
  std::vector<std::pair<std::string, std::string>> themes;
  for (ThemeEntry& entry : entries) themes.emplace_back(std::move(entry.name), std::move(entry.label));
  return themes;
}

std::shared_ptr<OpenPage> WebState::Open(std::string_view address) {
  auto page = std::make_shared<OpenPage>();
  if (address.empty()) {
    page->document = html::Document(std::string(kNewPage));
  } else {
    const std::optional<std::string> path = PathInWeb(m_address, address);
    // An empty path is the web's root folder, which is not a page.
    if (!path || path->empty() || !win::FileExists(FileOf(*path))) throw win::VbError(win::vbErrFileNotFound);
    page->path = *path;
    page->document = html::Document(win::ReadAllBytes(FileOf(*path)), AddressOf(*path));
    // A theme that cannot be copied leaves the cache as it was; the page opens all the same.
    if (const std::optional<PageTheme> theme = ReadPageTheme(page->document.Text())) {
      try {
        CacheTheme(theme->name);
      } catch (const win::VbError&) {
      }
    }
  }
  // Added only once everything has loaded, so a failed open leaves no entry; the end of the list
  // makes the page frontmost.
  m_pages.push_back(page);
  return page;
}

void WebState::Close(const std::shared_ptr<OpenPage>& page, bool save) {
  // Pages are matched by object, not by path, as one file may be open twice.
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  if (found == m_pages.end()) throw win::VbError(win::vbErrObjectNotSet);
  if (save) {
    if (page->path.empty()) throw win::VbError(win::vbErrInvalidProcedureCall, "A new page has no file to be saved to");
    // Written before the page leaves the list, so it stays open when saving fails.
    win::ReplaceFileAtomically(FileOf(page->path), page->document.Text());
  }
  m_pages.erase(found);
}

void WebState::Activate(const std::shared_ptr<OpenPage>& page) {
  const auto found = std::find(m_pages.begin(), m_pages.end(), page);
  if (found == m_pages.end()) throw win::VbError(win::vbErrObjectNotSet);
  // Moves the page to the end, the frontmost place, and keeps the others in order: activating A in
  // A B C gives B C A.
  std::rotate(found, found + 1, m_pages.end());
}

// Packs the web's copy of a theme into the user themes folder, so that it can be found there as an
// installed one. Returns false, having written nothing, when there is no name, no user themes
// folder or no copy inside the web.
bool WebState::MakeThemeFresh(std::string_view name) const {
  const std::string source = ThemesFolder() + "\\" + std::string(name);
  const std::string& userThemes = Setup().userThemesFolder;
  if (name.empty() || userThemes.empty() || !win::FolderExists(source) || !IsOwnFolder(source)) return false;
  const std::string target = userThemes + "\\" + std::string(name);
  // Put together beside its place and moved in whole: a folder of that name is a theme taken by
  // name, so FrontPage killed while downloading must not leave one without its files.
  const std::string fresh = target + "~copying";
  if (win::FolderExists(fresh)) win::DeleteFolder(fresh);
  CreateFolders(fresh);
  const std::string base = fresh + "\\" + std::string(name);
  // PackTheme leaves out the .inf at the folder's top, so it is brought over separately below.
  PackTheme(source, base + ".elm");
  const std::string inf = source + "\\" + std::string(name) + ".inf";
  const bool infInside = win::ResolvesInsideFolder(inf, source);
  if (win::FileExists(inf) && !infInside) ReportSkipped({{inf, "a link that leads out of the folder"}});
  // Without a usable .inf one is written with the theme's name as its title, so the installed
  // theme has a label either way.
  if (win::FileExists(inf) && infInside)
    win::CopyFile(inf, base + ".inf", true);
  else
    win::ReplaceFileAtomically(base + ".inf", "[info]\r\ntitle=" + win::AnsiFromUtf8(name) + "\r\n");
  SwapInFolder(fresh, target);
  return true;
}

}  // namespace fp::detail
