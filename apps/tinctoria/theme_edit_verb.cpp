/*
 * Runs the theme editor's window on an open web, either on the screen or from a script.
 * RunThemeEdit reads the options and WithWebOpen opens the web around the chosen run.
 * PlayThemeWindow plays lines on a window and clears up after it; the batch verbs share these last
 * two.
 */
#include "theme_edit_verb.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "frontpage/running_frontpage.h"
#include "screen_toolkit.h"
#include "session_player/player.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/vb_error.h"
#include "window_scripts/ThemeTinctoriaScript.h"

namespace tinctoria_cli {
namespace {

using session_player::Player;
using session_player::ScriptLine;

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kThemeEditUsage);
  return kExitUsage;
}

int PlayScript(const std::string& script, bool log) {
  std::vector<ScriptLine> lines;
  if (script == "-") {
    lines = session_player::ReadScript(std::cin);
  } else {
    std::ifstream in(script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "tinctoria: cannot read the script %s\n", script.c_str());
      return kExitFailure;
    }
    lines = session_player::ReadScript(in);
  }
  Player player(std::cout, std::cerr);
  if (log) player.CopyLogToStandardError();
  return PlayThemeWindow(player, lines, {});
}

int ShowOnScreen() {
  // A null pointer never has its deleter called, so the null deleter does no harm if loading
  // fails. The toolkit is declared before the window, so the window is destroyed first, while the
  // toolkit still exists.
  ScreenToolkit toolkit(nullptr, nullptr);
  try {
    toolkit = LoadScreenToolkit();
  } catch (const std::runtime_error& failure) {
    std::fprintf(stderr, "tinctoria: %s\n", failure.what());
    return kExitFailure;
  }
  frmThemeTinctoria window;
  // Modal, as FrontPage's command shows it; the program ends when the window closes.
  window.Show(forms::vbModal);
  return 0;
}

}  // namespace

int PlayThemeWindow(Player& player, const std::vector<ScriptLine>& lines, const MoreThemeActions& more) {
  frmThemeTinctoria window;
  ThemeTinctoriaScript::Register();
  player.ActOn(window);
  // Runs once the player has its window and before any line is played, so that the script can use
  // the added actions.
  if (more) more(player, window);
  const int status = player.Play(
      lines, [&] { window.Show(); }, [&] { window.Unload(); });
  // A run that ended early leaves its working copies as a crash would; they go now.
  if (window.IsLoaded() && !window.TempFolder.empty()) {
    // A failed removal is ignored, so that the status of the run itself is still returned.
    try {
      if (win::FolderExists(window.TempFolder + "Tinctoria")) win::DeleteFolder(window.TempFolder + "Tinctoria");
    } catch (const win::VbError&) {
    }
  }
  return status;
}

int WithWebOpen(const std::string& web, const std::function<int()>& run) {
  std::string webFolder;
  try {
    webFolder = WindowsPathOfArgument(web);
  } catch (const ArgumentError& error) {
    std::fprintf(stderr, "tinctoria: %s\n", error.what());
    return kExitUsage;
  }
  if (!win::FolderExists(webFolder)) {
    std::fprintf(stderr, "tinctoria: there is no web in %s (scripts/setup-prefix makes the sample web)\n", web.c_str());
    return kExitFailure;
  }
  fp::RunningFrontPage frontPage;
  frontPage.OpenWeb(webFolder);
  // Code that reads g_FPApp, such as WebListsTheme, depends on being called within run. It is
  // cleared while frontPage still lives.
  modFPOLE::g_FPApp = frontPage.App();
  const int status = run();
  modFPOLE::g_FPApp = nullptr;
  return status;
}

int RunThemeEdit(std::span<char* const> arguments) {
  std::string web = kSampleWeb;
  std::string script;
  bool log = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log") {
      log = true;
    } else if (argument == "--web" || argument == "--script") {
      if (i + 1 == arguments.size()) return Usage(std::string(argument) + " needs a value");
      (argument == "--web" ? web : script) = arguments[++i];
    } else {
      return Usage("unknown argument " + std::string(argument));
    }
  }
  // Without a script the window goes on the screen, and --log then has no effect; a script of "-"
  // is read from standard input.
  return WithWebOpen(web, [&] { return script.empty() ? ShowOnScreen() : PlayScript(script, log); });
}

}  // namespace tinctoria_cli
