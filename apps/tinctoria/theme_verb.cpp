/*
 * Sends each theme subcommand to its own function and carries out "elements" itself. For that it
 * checks the theme folder, sets up a scratch web, a console toolkit and a running FrontPage, and
 * drives the theme editor's window without a screen. The window is told that the folder's parent
 * is the theme cache and that the folder is the one theme in its list, so its normal opening code
 * reads the theme. The application pointer and log settings are globals shared with that code and
 * must be set before the window opens the theme.
 */
#include "theme_verb.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "exit_cleanup.h"
#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "scratch_folder.h"
#include "shared/diagnostic_log.h"
#include "theme_batch_verbs.h"
#include "theme_edit_verb.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_install_verb.h"
#include "theme_list_verb.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"

namespace tinctoria_cli {
namespace {

// The headless toolkit with nobody to answer: what the editor would show is written out, and
// every box takes its default button.
class ConsoleToolkit final : public forms::HeadlessToolkit {
 public:
  // The prompt goes to standard error, which keeps standard output for the element rows. Nothing
  // waits for input.
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    std::string prompt = request.prompt;
    // Windows line ends become plain newlines. The search resumes at the replaced spot, so
    // consecutive line ends are all converted.
    for (std::size_t crlf = prompt.find("\r\n"); crlf != std::string::npos; crlf = prompt.find("\r\n", crlf))
      prompt.replace(crlf, 2, "\n");
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), prompt.c_str());
    // defaultButton counts from 1 and the results from 0: a default of 2 returns the entry at
    // index 1.
    return request.Results()[static_cast<std::size_t>(request.defaultButton - 1)];
  }
};

int Usage(const char* problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem, kThemeUsage);
  return kExitUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tinctoria: %s\n", message.c_str());
  return kExitFailure;
}

// Works in three stages: refuse folders that cannot be a theme, build the surroundings the window
// needs, then open the theme and print its rows. Nothing is printed to standard output unless the
// opening succeeds.
int PrintElements(const std::string& argument, bool log) {
  std::string folder;
  try {
    folder = WindowsPathOfArgument(argument);
  } catch (const ArgumentError& error) {
    std::fprintf(stderr, "tinctoria: %s\n", error.what());
    return kExitUsage;
  }
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (!win::FolderExists(folder)) return Fail(argument + " is not a folder");
  if (!win::FileExists(folder + "\\graph1.css") && !win::FileExists(folder + "\\graph0.css") &&
      !win::FileExists(folder + "\\theme.css"))
    return Fail(argument + " is not a theme folder: it has none of graph1.css, graph0.css and theme.css");
  // The path is split here into parent and theme name, so both have to exist. "C:\" has its last
  // separator at index 2 and length 3, leaving no name, and is refused.
  const std::size_t slash = folder.find_last_of("\\/");
  if (slash == std::string::npos || slash + 1 == folder.size()) return Fail(argument + " is not a theme folder");

  // Declared before the toolkit, FrontPage and the window, so it is destroyed after them, when
  // none of them can still be using the folder.
  ScratchFolder scratch;
  if (!scratch.Made()) return Fail("cannot make a working folder in " + ScratchFolder::Parent().string());
  ConsoleToolkit toolkit;
  modSharedCode::g_LogPrefix = "TT";
  // Set on every run, so without --log the mode is 0 whatever it was before.
  modSharedCode::g_LogMode = log ? 2 : 0;

  // FrontPage with a web open, whose blank pages read the stylesheets; it keeps no theme cache
  // and its web is the scratch folder, so nothing of the user's is touched.
  fp::RunningFrontPage frontPage(fp::Generation::FrontPage2003, fp::Installation{});
  // The web has to be open before OpenTheme runs, and the scratch folder serves both as this web
  // and as the window's temporary folder.
  frontPage.OpenWeb(scratch.WindowsFolder());
  modFPOLE::g_FPApp = frontPage.App();

  frmThemeTinctoria window;
  FillElementKeys(window.ElementKeys);
  // For "C:\Themes\Ocean" the cache folder is "C:\Themes\", with its separator kept, and the list
  // entry added below is "Ocean".
  window.ThemeCacheFolder = folder.substr(0, slash + 1);
  window.TempFolder = scratch.WindowsFolder();
  window.cmbThemeName.AddItem(folder.substr(slash + 1));
  // The opening alone, without the rest of the window's theme choice.
  window.cmbThemeName.OnClick = nullptr;
  // Selects the only entry. The handler must already be cleared, or choosing the entry could start
  // the window's own reaction to a click.
  window.cmbThemeName.SetListIndex(0);
  const OpenThemeOutcome outcome = window.OpenTheme();
  // Cleared before the outcome is tested, so the global does not outlive frontPage on either
  // return path.
  modFPOLE::g_FPApp = nullptr;
  if (outcome != OpenThemeOutcome::Opened) return Fail("cannot open the theme in " + argument);

  // The rows exist only after a successful OpenTheme and are read from the window itself, in its
  // own order.
  for (int row = 0; row < window.RowCount(); ++row)
    std::printf("%s\t%s\t%d\n", window.RowKey(row).c_str(), window.RowFileName(row).c_str(), window.RowGroup(row));
  return 0;
}

}  // namespace

// The first argument chooses the action, and subspan(1) drops that word so each function sees only
// its own options.
int RunTheme(std::span<char* const> arguments) {
  if (!arguments.empty() && std::string_view(arguments[0]) == "edit") return RunThemeEdit(arguments.subspan(1));
  if (!arguments.empty() && std::string_view(arguments[0]) == "install") return RunThemeInstall(arguments.subspan(1));
  if (!arguments.empty() && std::string_view(arguments[0]) == "list") return RunThemeList(arguments.subspan(1));
  if (!arguments.empty() && std::string_view(arguments[0]) == "recolour") return RunThemeRecolour(arguments.subspan(1));
  if (!arguments.empty() && std::string_view(arguments[0]) == "export") return RunThemeExport(arguments.subspan(1));
  if (!arguments.empty() && std::string_view(arguments[0]) == "variants") return RunThemeVariants(arguments.subspan(1));
  // Only "elements" gets past this point. No argument at all and an unknown word give the same
  // usage message.
  if (arguments.empty() || std::string_view(arguments[0]) != "elements")
    return Usage("theme needs \"elements\", \"edit\", \"install\", \"list\", \"recolour\", \"export\" or \"variants\"");
  bool log = false;
  std::string folder;
  // Starts at 1 because argument 0 is the word "elements".
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log")
      log = true;
    else if (argument.starts_with("--"))
      return Usage(("unknown option " + std::string(argument)).c_str());
    else if (!folder.empty())
      return Usage("only one THEME-FOLDER");
    else
      folder = argument;
  }
  if (folder.empty()) return Usage("THEME-FOLDER is needed");
  // Argument errors have already returned by now, so the clean-up wrapper surrounds only the part
  // that makes a scratch folder and starts FrontPage.
  return RunCleaningUp([&] { return PrintElements(folder, log); });
}

}  // namespace tinctoria_cli
