#include "image_verb.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "colorizer_loader.h"
#include "exit_cleanup.h"
#include "frontpage/running_frontpage.h"
#include "image_editor/frmImageTinctoria.h"
#include "image_player.h"
#include "scratch_folder.h"
#include "screen_toolkit.h"
#include "session_player/script.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/paths.h"

namespace tinctoria_cli {
namespace {

struct Options {
  std::string file;    // Windows path; empty: none
  std::string web;     // Windows path of the web's folder; empty: none
  std::string script;  // "-" standard input; empty: the window on the screen
  bool log = false;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kImageUsage);
  return kExitUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tinctoria: %s\n", message.c_str());
  return kExitFailure;
}

// FrontPage as the window finds it, with the web open when one was named.
class FrontPageForTheWindow {
 public:
  explicit FrontPageForTheWindow(const std::string& webFolder)
      : m_frontPage(fp::Generation::FrontPage2003, fp::ReadInstallation(fp::Generation::FrontPage2003)) {
    if (!webFolder.empty()) m_frontPage.OpenWeb(webFolder);
    modFPOLE::g_FPApp = m_frontPage.App();
  }
  ~FrontPageForTheWindow() { modFPOLE::g_FPApp = nullptr; }
  FrontPageForTheWindow(const FrontPageForTheWindow&) = delete;
  FrontPageForTheWindow& operator=(const FrontPageForTheWindow&) = delete;

 private:
  fp::RunningFrontPage m_frontPage;
};

// The window registers nothing itself: a prefix that lacks the Colorizer gets the one beside this
// program, as every verb does. A Colorizer that cannot be had is the window's own start-up report.
void MakeSureOfTheColorizer() {
  try {
    CreateColorizer(nullptr);
  } catch (const std::exception&) {
  }
}

void StartWindow(frmImageTinctoria& window, const std::string& file) {
  window.Load();
  if (!file.empty() && window.IsLoaded()) window.OpenChosenImage(kSourceDisk, file);
}

int ShowOnScreen(const Options& options) {
  std::unique_ptr<forms::Toolkit> toolkit;
  try {
    toolkit = LoadScreenToolkit();
  } catch (const std::runtime_error& failure) {
    return Fail(failure.what());
  }
  FrontPageForTheWindow frontPage(options.web);
  frmImageTinctoria window;
  StartWindow(window, options.file);
  if (window.IsLoaded()) window.Show(forms::vbModal);
  if (window.IsLoaded()) window.Unload();
  return 0;
}

int PlayScript(const Options& options) {
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) return Usage("cannot read the script " + options.script);
  }
  const std::vector<session_player::ScriptLine> lines =
      session_player::ReadScript(options.script == "-" ? std::cin : static_cast<std::istream&>(file));
  session_player::Player player(std::cout, std::cerr);
  if (options.log) player.CopyLogToStandardError();
  FrontPageForTheWindow frontPage(options.web);
  frmImageTinctoria window;
  AddImageActions(player, window);
  AddWebDialogLines(player);
  return player.Play(
      lines,
      [&] {
        StartWindow(window, options.file);
        if (window.IsLoaded()) window.Show();
      },
      [&] {
        if (window.IsLoaded()) window.UserClose();
      });
}

int Run(const Options& options) {
  ScratchFolder scratch;
  if (!scratch.Made()) return Fail("cannot make a working folder in " + ScratchFolder::Parent().string());
  // The window keeps its band and its copies in the temporary folder: this run's own.
  ::setenv("TMP", win::NativePath(scratch.WindowsFolder()).c_str(), 1);
  MakeSureOfTheColorizer();
  return options.script.empty() ? ShowOnScreen(options) : PlayScript(options);
}

}  // namespace

int RunImage(std::span<char* const> arguments) {
  if (arguments.empty() || std::string_view(arguments[0]) != "edit") return Usage("image needs \"edit\"");
  Options options;
  std::string file;
  std::string web;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log") {
      options.log = true;
    } else if (argument == "--web" || argument == "--script") {
      if (++i == arguments.size()) return Usage(std::string(argument) + " needs a value");
      (argument == "--web" ? web : options.script) = arguments[i];
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument));
    } else if (!file.empty()) {
      return Usage("only one FILE");
    } else {
      file = argument;
    }
  }
  try {
    if (!file.empty()) options.file = WindowsPathOfArgument(file);
    if (!web.empty()) options.web = WindowsPathOfArgument(web);
  } catch (const ArgumentError& error) {
    return Usage(error.what());
  }
  if (!options.file.empty() && !win::FileExists(options.file)) return Fail(file + " is not a file");
  if (!options.web.empty() && !win::FolderExists(options.web)) return Fail(web + " is not a folder");
  return RunCleaningUp([&] { return Run(options); });
}

}  // namespace tinctoria_cli
