/*
 * Readies a prefix in steps that each feed the next. SetUpPrefix first settles the registry values
 * for the user's folders and makes those folders, then registers FrontPage and reads the
 * registration back as an fp::Installation, whose folders and version serve the steps after it.
 * The sample themes have to be in place before the web is made, because ThemeNewWeb applies them
 * by name. Errors travel as exceptions, so a failing step ends the run and leaves the finished
 * steps for the next one to find.
 */
#include "prefix_setup.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/server.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/theme_properties.h"
#include "win/files.h"
#include "win/leftovers.h"
#include "win/paths.h"
#include "win/registry.h"
#include "win/vb_error.h"

namespace tinctoria_setup {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kUserFolder = "C:\\Documents and Settings\\user";
constexpr int kThemeSettings = fp::fpThemeActiveGraphics | fp::fpThemeBackgroundImage | fp::fpThemeCSS;

// The name is both the theme's folder and the stem of its files: harbour is read from
// themes/harbour/harbour.inf and harbour.elm under the samples.
struct SampleTheme {
  const char* name;
  bool shared;  // installed for all users, else in the user's themes folder
};
// kWebTheme and kPageThemes pick from these names, so renaming or dropping a row here means
// changing them too.
constexpr SampleTheme kSampleThemes[] = {{"harbour", true}, {"meadow", true}, {"dusk", false}};
// The web follows harbour; these pages have themes of their own.
constexpr const char* kWebTheme = "harbour";
constexpr std::pair<const char*, const char*> kPageThemes[] = {{"products.htm", "meadow"}, {"evening.htm", "dusk"}};

// Where each generation's setup put FrontPage's program, and the year it is known by.
struct GenerationFacts {
  fp::Generation generation;
  const char* year;
  const char* programFolder;
};
// FactsOf falls back on the last row by its index, 2, so a row added above it would change the
// fallback.
constexpr GenerationFacts kGenerations[] = {
    {fp::Generation::FrontPage2000, "2000", "C:\\Program Files\\Microsoft Office\\Office"},
    {fp::Generation::FrontPage2002, "2002", "C:\\Program Files\\Microsoft Office\\Office10"},
    {fp::Generation::FrontPage2003, "2003", "C:\\Program Files\\Microsoft Office\\OFFICE11"},
};

const GenerationFacts& FactsOf(fp::Generation generation) {
  for (const GenerationFacts& facts : kGenerations)
    if (facts.generation == generation) return facts;
  return kGenerations[2];
}

// The value the registry holds, after writing `proposed` when it held none; the user's own
// value wins over ours.
std::string EnsureString(win::HKEY root, const std::string& path, const char* name, const std::string& proposed) {
  win::HKEY key = 0;
  if (win::RegCreateKeyA(root, path.c_str(), &key) != win::ERROR_SUCCESS)
    throw std::runtime_error("cannot open the registry key " + path + ": " + win::RegistryLoadError());
  std::vector<win::BYTE> data(4096);
  win::DWORD type = 0;
  win::DWORD size = static_cast<win::DWORD>(data.size());
  std::string value = proposed;
  if (win::RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == win::ERROR_SUCCESS &&
      type == win::REG_SZ) {
    value.assign(reinterpret_cast<const char*>(data.data()), size);
    // The size reported counts the terminating NUL when one is stored: C:\A comes back as 5 bytes
    // and is cut to 4.
    if (const std::size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  } else if (win::RegSetValueExA(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(proposed.c_str()),
                                 static_cast<win::DWORD>(proposed.size() + 1)) != win::ERROR_SUCCESS) {
    // The handle has no owner that would close it, so it is closed by hand before the throw as
    // well as on the normal way out.
    win::RegCloseKey(key);
    throw std::runtime_error(std::string("cannot write the registry value ") + name);
  }
  win::RegCloseKey(key);
  return value;
}

// Makes missing parents too and accepts a folder that is there already. A failure of
// create_directories arrives as std::filesystem::filesystem_error, which is a std::runtime_error,
// so it fits what SetUpPrefix promises.
void EnsureFolder(const std::string& windowsPath) {
  const fs::path native = win::NativePath(windowsPath);
  if (native.empty()) throw std::runtime_error(windowsPath + " names no folder of the prefix");
  fs::create_directories(native);
}

void InstallSampleThemes(const SetupRequest& request, const fp::Installation& installation, std::ostream& report) {
  for (const SampleTheme& theme : kSampleThemes) {
    const std::string& themes = theme.shared ? installation.sharedThemesFolder : installation.userThemesFolder;
    const std::string target = themes + "\\" + theme.name;
    const fs::path source = request.samples / "themes" / theme.name;
    EnsureFolder(target);
    // FrontPage installs a theme as its two descriptor files; the .elm holds the theme's files.
    // One that a run cut short did not copy yet is copied now; the user's own stay.
    bool installed = false;
    for (const char* extension : {".inf", ".elm"}) {
      const std::string file = target + "\\" + theme.name + extension;
      // Each descriptor is judged alone: with the .inf there and the .elm missing, only the .elm
      // is copied and the theme is reported as installed.
      if (win::FileExists(file)) continue;
      win::CopyFile(win::WindowsPath(source / (std::string(theme.name) + extension)), file, false);
      installed = true;
    }
    report << (installed ? "Installed theme " : "Kept theme ") << theme.name << " in " << themes << "\n";
  }
}

// Applies the sample themes to a web just made from the samples.
void ThemeNewWeb(const com::ComPtr<fp::Web>& web) {
  web->ApplyTheme(kWebTheme, kThemeSettings);
  const com::ComPtr<fp::PageWindows> pages = web->ActiveWebWindow()->PageWindows();
  for (const auto& [page, theme] : kPageThemes) {
    const com::ComPtr<fp::PageWindow> window = pages->Add(page);
    window->ApplyTheme(theme, kThemeSettings);
    window->FinishPageTheme(false);
    window->Close(false);
  }
}

// The web is made and themed under a hidden name beside its place, and renamed into it once
// whole: a run cut short leaves no half web that the next run would keep as the user's. What
// such a run left under that name goes first.
void MakeSampleWeb(const SetupRequest& request, const fp::Installation& installation, const std::string& myWebs,
                   const std::string& webFolder, std::ostream& report) {
  // The same stem serves the search for leftovers and the new folder's name, so the next run can
  // recognise what this one leaves behind.
  constexpr const char* kUnfinished = ".Sample.tinctoria-setup-";
  const fs::path parent = win::NativePath(myWebs);
  win::RemoveLeftovers(parent, kUnfinished, fs::file_type::directory);
  // mkdtemp writes the name it chose into this string, so from then on it holds the real folder's
  // path, which the rename below needs.
  std::string unfinished = (parent / win::LeftoverTemplate(kUnfinished)).string();
  if (!::mkdtemp(unfinished.data())) throw std::runtime_error("cannot make a folder in " + myWebs);
  const std::string staging = win::WindowsPath(unfinished);
  for (const win::SkippedEntry& skipped : win::CopyFolder(win::WindowsPath(request.samples / "web"), staging))
    report << "Not copied: " << skipped.path << ", " << skipped.reason << "\n";
  {
    // The inner block ends this FrontPage before the rename, so it does not have the web open at a
    // path that is about to disappear.
    fp::RunningFrontPage frontPage(request.generation, installation);
    ThemeNewWeb(frontPage.OpenWeb(staging));
  }
  // Both names lie in the same parent folder, so the web appears in its place in one step rather
  // than file by file.
  fs::rename(unfinished, win::NativePath(webFolder));
}

void RegisterServerLibrary(const fs::path& library, const std::string& what, std::ostream& report) {
  std::error_code ec;
  if (!fs::is_regular_file(library, ec)) throw std::runtime_error("no " + what + " library at " + library.string());
  com::CallServerRegistration(library, library.string(), false);
  report << "Registered the " << what << " from " << library.string() << "\n";
}

}  // namespace

void SetUpPrefix(const SetupRequest& request, std::ostream& report) {
  report << "Prefix: " << win::PrefixFolder().string() << "\n";
  const std::string commonFiles = EnsureString(win::HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion",
                                               "CommonFilesDir", "C:\\Program Files\\Common Files");
  const std::string kUser = kUserFolder;
  const std::string appData =
      EnsureString(win::HKEY_CURRENT_USER, kShellFolders, "AppData", kUser + "\\Application Data");
  const std::string cache = EnsureString(win::HKEY_CURRENT_USER, kShellFolders, "Cache",
                                         kUser + "\\Local Settings\\Temporary Internet Files");
  const std::string desktop = EnsureString(win::HKEY_CURRENT_USER, kShellFolders, "Desktop", kUser + "\\Desktop");
  const std::string personal =
      EnsureString(win::HKEY_CURRENT_USER, kShellFolders, "Personal", kUser + "\\My Documents");
  // The folders come from the values returned, not from the proposals: a Desktop the user moved
  // elsewhere is made there.
  for (const std::string* folder : {&commonFiles, &appData, &cache, &desktop, &personal}) EnsureFolder(*folder);

  const GenerationFacts& facts = FactsOf(request.generation);
  const std::string programFolder = facts.programFolder;
  EnsureFolder(programFolder);
  fp::RegisterInstallation(request.generation, programFolder + "\\FRONTPG.EXE", "Themes");
  const fp::Installation installation = fp::ReadInstallation(request.generation);
  EnsureFolder(installation.sharedThemesFolder);
  EnsureFolder(installation.userThemesFolder);
  report << "FrontPage " << facts.year << " (" << installation.version << ") in " << programFolder << "\n";

  InstallSampleThemes(request, installation, report);

  const std::string myWebs = personal + "\\My Webs";
  const std::string webFolder = myWebs + "\\Sample";
  // Asked before the web is made, since the folder exists afterwards in both cases and the report
  // still has to tell them apart.
  const bool newWeb = !win::FolderExists(webFolder);
  if (newWeb) {
    EnsureFolder(myWebs);
    MakeSampleWeb(request, installation, myWebs, webFolder, report);
  }
  {
    // A new web is opened again here under its final path, so a new and a kept web get their pages
    // opened the same way.
    fp::RunningFrontPage frontPage(request.generation, installation);
    const com::ComPtr<fp::Web> web = frontPage.OpenWeb(webFolder);
    report << (newWeb ? "Made the sample web " : "Kept the sample web ") << webFolder << " (" << web->WebAddress()
           << ")\n";
    fp::OpenEveryPage(web);
  }
  report << "Theme cache: " << installation.themeCacheFolder << "\n";

  // A missing library throws here, after the themes and the web are done; the next run keeps those
  // and comes back to this point.
  RegisterServerLibrary(request.colorizer, "Colorizer", report);
  RegisterServerLibrary(request.addin, "add-ins", report);
}

}  // namespace tinctoria_setup
