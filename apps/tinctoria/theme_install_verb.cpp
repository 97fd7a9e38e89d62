/*
 * Turns the arguments into one InstallRequest, runs every check that can refuse it, and only then
 * writes to a themes folder. The theme is built in a staging folder next to its final place and
 * renamed into position, so the final name appears only once both the .inf and the .elm exist. If
 * it is also to be applied, the web is opened through the same running FrontPage, and a failure
 * there deletes the installed folder again. Bad arguments give the usage status, and refusals and
 * failures give the failure status.
 */
#include "theme_install_verb.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/theme_package.h"
#include "frontpage/theme_properties.h"
#include "shared/path_utilities.h"
#include "theme_edit_verb.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

// What FrontPage gives a theme applied with its default choices: active graphics, background
// picture, CSS.
constexpr int kThemeSettings = fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage | fp::fpThemeCSS;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kThemeInstallUsage);
  return kExitUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tinctoria: %s\n", message.c_str());
  return kExitFailure;
}

// The name is not an option of its own: RunThemeInstall takes it from the last part of the folder,
// and it serves as installed folder name, file name and default title. The web keeps its default
// unless a non-empty --web replaces it, and is used only when applyToWeb is set.
struct InstallRequest {
  std::string folder;  // Windows path, without a trailing "\"
  std::string name;
  bool shared = false;
  bool applyToWeb = false;
  std::string web = kSampleWeb;
};

// A descriptor of the theme's own, or one made: the title is the folder's name.
void WriteInf(const InstallRequest& request, const std::string& target) {
  // The descriptor is found only if it carries the folder's name: for C:\Themes\Ocean that is
  // C:\Themes\Ocean\Ocean.inf. One with another name is passed over and a new one is written.
  const std::string own = request.folder + "\\" + request.name + ".inf";
  if (win::FileExists(own)) {
    win::CopyFile(own, target, false);
    return;
  }
  win::WriteAllBytes(target,
                     "[info]\r\ntitle=" + request.name + "\r\ncodepage=1252\r\nversion=01.00\r\nreadonly=false\r\n");
}

// Same choice as WriteInf: an .elm named after the folder is copied as it is, otherwise the
// folder's contents are packed into a new one.
void WriteElm(const InstallRequest& request, const std::string& target) {
  const std::string own = request.folder + "\\" + request.name + ".elm";
  if (win::FileExists(own))
    win::CopyFile(own, target, false);
  else
    fp::detail::PackTheme(request.folder, target);
}

int Install(const InstallRequest& request) {
  if (!win::FolderExists(request.folder)) return Fail(request.folder + " is not a folder");
  // One of the three stylesheets is enough. Once one is found, the short circuit skips the
  // remaining file checks.
  bool hasStyleSheet = false;
  for (const char* sheet : {"graph1.css", "graph0.css", "theme.css"})
    hasStyleSheet = hasStyleSheet || win::FileExists(request.folder + "\\" + sheet);
  if (!hasStyleSheet)
    return Fail(request.folder + " is not a theme folder: it has none of graph1.css, graph0.css and theme.css");
  if (!modSharedCode::IsValidFileName(request.name))
    return Fail("\"" + request.name + "\" cannot be the name of a theme");

  // Started only after the checks that need nothing but the source folder, so a wrong folder or
  // name is refused without it.
  fp::RunningFrontPage frontPage;
  const fp::Installation& installation = frontPage.Folders();
  const std::string themes = request.shared ? installation.sharedThemesFolder : installation.userThemesFolder;
  if (themes.empty() || !win::FolderExists(themes))
    return Fail("FrontPage has no " + std::string(request.shared ? "shared" : "user") +
                " themes folder in this prefix (scripts/setup-prefix makes one)");
  // The lookup gets the whole installation, not just the folder chosen by --shared, and the
  // message names the folder where the existing theme was found.
  const std::string installed = fp::detail::FindInstalledTheme(installation, request.name);
  if (!installed.empty()) return Fail("a theme named \"" + request.name + "\" is installed already, in " + installed);
  // Checked before anything is written, so a wrong web path leaves no theme to take out again.
  // Without --apply-to-web the path is not looked at here.
  if (request.applyToWeb && !win::FolderExists(request.web)) return Fail("there is no web in " + request.web);

  // Put together beside its place, then moved in whole.
  const std::string target = themes + "\\" + request.name;
  // For a theme named Ocean this is ".Ocean.installing" in the same themes folder as the target.
  // Staying in that folder matters because a rename cannot move a folder to another file system.
  const std::string staging = themes + "\\." + request.name + ".installing";
  try {
    // A run that was cut short can leave this folder behind. It is cleared so that old files do
    // not get mixed into the new theme.
    if (win::FolderExists(staging)) win::DeleteFolder(staging);
    win::CreateFolder(staging);
    WriteInf(request, staging + "\\" + request.name + ".inf");
    WriteElm(request, staging + "\\" + request.name + ".elm");
    fs::rename(win::NativePath(staging), win::NativePath(target));
  } catch (const std::exception& failure) {
    // A VbError during the clean-up is dropped so that the failure which led here is the one
    // reported.
    try {
      if (win::FolderExists(staging)) win::DeleteFolder(staging);
    } catch (const win::VbError&) {
    }
    // Both kinds of failure arrive here: a VbError gives its Description, while others, such as
    // the filesystem_error that fs::rename throws, give their what() text.
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    return Fail("cannot install the theme: " + (error ? error->Description() : std::string(failure.what())));
  }
  std::printf("Installed theme %s in %s\n", request.name.c_str(), themes.c_str());
  if (!request.applyToWeb) return 0;

  try {
    const com::ComPtr<fp::Web> web = frontPage.OpenWeb(request.web);
    web->ApplyTheme(request.name, kThemeSettings);
    // Inside the same try as ApplyTheme, so a page that fails to open also takes the installed
    // theme out again.
    fp::OpenEveryPage(web);
  } catch (const std::exception& failure) {
    try {
      win::DeleteFolder(target);
    } catch (const win::VbError&) {
    }
    const auto* error = dynamic_cast<const win::VbError*>(&failure);
    return Fail("cannot apply the theme to " + request.web +
                ", so it is not installed either: " + (error ? error->Description() : std::string(failure.what())));
  }
  std::printf("Applied theme %s to the web %s\n", request.name.c_str(), request.web.c_str());
  return 0;
}

}  // namespace

int RunThemeInstall(std::span<char* const> arguments) {
  InstallRequest request;
  std::string folder;
  std::string web;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--shared") {
      request.shared = true;
    } else if (argument == "--apply-to-web") {
      request.applyToWeb = true;
    } else if (argument == "--web") {
      // The next argument is taken as the value whatever it looks like, even if it starts with
      // "--". When the option is repeated, the last value counts.
      if (i + 1 == arguments.size()) return Usage("--web needs a folder");
      web = arguments[++i];
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument));
    } else if (!folder.empty()) {
      return Usage("only one FOLDER");
    } else {
      folder = argument;
    }
  }
  if (folder.empty()) return Usage("FOLDER is needed");
  try {
    // Both paths are converted before Install runs, so a path that cannot be converted is a usage
    // error, and this holds for --web even without --apply-to-web.
    request.folder = WindowsPathOfArgument(folder);
    if (!web.empty()) request.web = WindowsPathOfArgument(web);
  } catch (const ArgumentError& error) {
    return Usage(error.what());
  }
  // Needed for the name below: "C:\Themes\Ocean\" would otherwise end in an empty name. Stopping
  // at three characters keeps a drive root such as "C:\" whole.
  while (request.folder.size() > 3 && (request.folder.back() == '\\' || request.folder.back() == '/'))
    request.folder.pop_back();
  // "C:\Themes\Ocean" gives "Ocean". Without any separator find_last_of returns npos, npos + 1
  // wraps to 0, and the whole string is the name.
  request.name = request.folder.substr(request.folder.find_last_of("\\/") + 1);
  return Install(request);
}

}  // namespace tinctoria_cli
