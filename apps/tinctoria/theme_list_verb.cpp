/*
 * Gathers which themes a web uses, then prints the installed themes with that use beside them. The
 * web's own theme and the set of its pages' themes are read first through FrontPage's object
 * model, and both stay empty when the web folder does not exist. The themes folders are then
 * walked, shared before user, and each theme is looked up in what was gathered. Names are compared
 * in lower case throughout, so both sides have to be lowered before a comparison.
 */
#include "theme_list_verb.h"

#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/theme_properties.h"
#include "theme_edit_verb.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "theme_store/modThemeFiles.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kThemeListUsage);
  return kExitUsage;
}

// The name is lowered first, so "INDEX.HTM" counts as a page as well.
bool IsPage(const std::string& name) {
  const std::string lower = win::ToLowerAscii(name);
  return lower.ends_with(".htm") || lower.ends_with(".html");
}

// The themes the pages below `folder` name as their own (lower case), through the object model.
void CollectPageThemes(const com::ComPtr<fp::WebFolder>& folder, std::set<std::string>& themes) {
  // Adds the pages of this folder and then calls itself for each subfolder, with all levels
  // filling the same set. A theme used by several pages is therefore held once.
  const com::ComPtr<fp::WebFiles> files = folder->Files();
  for (long i = 0; i < files->Count(); ++i) {
    const com::ComPtr<fp::WebFile> file = files->Item(i);
    if (IsPage(file->Name())) themes.insert(win::ToLowerAscii(file->ThemeProperties(fp::fpThemeName).ToString()));
  }
  const com::ComPtr<fp::WebFolders> folders = folder->Folders();
  for (long i = 0; i < folders->Count(); ++i) CollectPageThemes(folders->Item(i), themes);
}

}  // namespace

int RunThemeList(std::span<char* const> arguments) {
  std::string web = kSampleWeb;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Nothing but --web is accepted, and a repeated --web overrides the one before.
    if (std::string_view(arguments[i]) != "--web") return Usage("unknown argument " + std::string(arguments[i]));
    if (i + 1 == arguments.size()) return Usage("--web needs a value");
    web = arguments[++i];
  }
  std::string webFolder;
  try {
    webFolder = WindowsPathOfArgument(web);
  } catch (const ArgumentError& error) {
    return Usage(error.what());
  }

  fp::RunningFrontPage frontPage;
  std::string webTheme;
  std::set<std::string> pageThemes;
  // A missing web is not an error: the listing still runs, and with nothing gathered no named
  // theme is marked as used.
  if (win::FolderExists(webFolder)) {
    const com::ComPtr<fp::Web> opened = frontPage.OpenWeb(webFolder);
    webTheme = win::ToLowerAscii(opened->ThemeProperties(fp::fpThemeName).ToString());
    // The pages are read before the first row is printed, so a failure here ends the run without a
    // partial list on standard output.
    try {
      CollectPageThemes(opened->RootFolder(), pageThemes);
    } catch (const win::VbError& error) {
      std::fprintf(stderr, "tinctoria: cannot read the pages of %s: %s\n", web.c_str(), error.Description().c_str());
      return kExitFailure;
    }
  }
  const std::string version = frontPage.App()->Version();
  for (const bool shared : {true, false}) {
    const std::string folder = modFPOLE::GetThemesFolder(version, shared);
    // An empty path means there is no such themes folder to read, and the other one is still
    // listed.
    if (folder.empty()) continue;
    for (const frmSaveAs::InstalledTheme& theme : frmSaveAs::ReadInstalledThemes(folder)) {
      const std::string lower = win::ToLowerAscii(theme.name);
      // The web's theme is tested first, so a theme that is both the web's and some page's own
      // prints "web". The emptiness test keeps a nameless entry from matching a web without a
      // theme, whose name is empty too.
      const char* use = !lower.empty() && lower == webTheme ? "web" : pageThemes.count(lower) ? "page" : "-";
      // The flag comes from the descriptor named after the theme inside its own folder, for
      // example Ocean\Ocean.inf below the themes folder.
      const bool readOnly = modThemeFiles::IsThemeReadOnly(folder + "\\" + theme.name + "\\" + theme.name + ".inf");
      std::printf("%s\t%s\t%s\t%s\t%s\n", theme.name.c_str(), theme.title.c_str(), shared ? "shared" : "user",
                  readOnly ? "yes" : "no", use);
    }
  }
  return 0;
}

}  // namespace tinctoria_cli
