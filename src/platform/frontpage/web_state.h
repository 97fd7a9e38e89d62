#pragma once
// One open web as the stand-in keeps it: its folder, its meta-information (kept in
// "_vti_pvt\service.cnf" as "key:TYPE|value" lines), its theme and its open pages. The COM
// objects of the object model are views onto it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/variant.h"
#include "frontpage/installation.h"
#include "frontpage/page_theme.h"
#include "html/document.h"

namespace fp::detail {

struct OpenPage {
  std::string path;  // "/"-separated inside the web; empty for a new page
  html::Document document;
};

class WebState {
 public:
  // `folder` is a Windows path of an existing folder.
  WebState(std::string folder, std::shared_ptr<const Installation> installation);

  const Installation& Setup() const { return *m_installation; }
  const std::string& Folder() const { return m_folder; }
  std::string Name() const;
  const std::string& Address() const { return m_address; }
  // The Windows path of a "/"-separated path inside the web.
  std::string FileOf(std::string_view path) const;
  std::string AddressOf(std::string_view path) const;
  // The path of an existing folder at `address`, or nothing.
  std::optional<std::string> LocateFolder(std::string_view address) const;
  // A name FrontPage keeps out of folder listings unless hidden pages are shown.
  static bool IsHiddenName(std::string_view name);
  // Creates the folder at the path with its missing parents; "_" folders are marked hidden.
  void CreateFolder(std::string_view path) const;

  std::optional<com::Variant> Property(std::string_view key) const;
  bool ShowsHiddenPages() const;
  // Reads the meta-information again.
  void Reload();

  // The web's own theme; an empty name when it has none.
  PageTheme Theme() const;
  void ApplyTheme(std::string_view name, int settings);
  void ApplyPageTheme(OpenPage& page, std::string_view name, int settings);
  // The themes the web can use, as the Themes collection lists them: those of the open pages
  // first (the frontmost page's, then those of the pages behind it), then the others by name.
  std::vector<std::pair<std::string, std::string>> ThemeNamesAndLabels() const;

  // Opens a page of the web (an address absolute or relative to the web; empty: a new page)
  // as the frontmost one; the theme it uses goes into FrontPage's theme cache.
  std::shared_ptr<OpenPage> Open(std::string_view address);
  void Close(const std::shared_ptr<OpenPage>& page, bool save);
  // Makes an open page the frontmost one.
  void Activate(const std::shared_ptr<OpenPage>& page);
  const std::vector<std::shared_ptr<OpenPage>>& Pages() const { return m_pages; }

  // FrontPage.Explorer's vtiMakeThemeFresh: installs the theme in the web's "_themes" folder
  // into the user's themes folder; false when there is nothing to install or nowhere to.
  bool MakeThemeFresh(std::string_view name) const;

 private:
  std::string ThemesFolder() const { return m_folder + "\\_themes"; }
  // Puts the installed theme's files into the web's "_themes" folder (keeping the web's own
  // copy when FrontPage has none installed) and returns that folder.
  std::string TakeThemeIntoWeb(std::string_view name) const;
  void CacheTheme(std::string_view name) const;
  // Whether a folder of the web (a theme's) lies inside it; one that a link takes elsewhere is
  // reported and left alone.
  bool IsOwnFolder(const std::string& folder) const;
  void WriteProperties() const;

  std::string m_folder;
  std::string m_address;
  std::shared_ptr<const Installation> m_installation;
  std::map<std::string, std::string> m_properties;  // lower-case key -> "TYPE|value"
  std::vector<std::shared_ptr<OpenPage>> m_pages;
};

}  // namespace fp::detail
