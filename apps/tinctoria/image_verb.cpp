/*
 * Runs Image Tinctoria's window from the command line: "edit" puts it on the screen or plays a
 * given script, and "recolour" plays a script made from its options. Both check their arguments
 * first and then work inside InScratchFolder, which sets TMP and tries to provide the Colorizer
 * before a window exists. PlayScript and PlayRecolour each prepare a player and meet in
 * PlayWindow. The window finds FrontPage through the global modFPOLE::g_FPApp, so a
 * FrontPageForTheWindow has to outlive it.
 */
#include "image_verb.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "colorizer_loader.h"
#include "exit_cleanup.h"
#include "forms/common_dialog.h"
#include "frontpage/running_frontpage.h"
#include "image_editor/frmImageTinctoria.h"
#include "scratch_folder.h"
#include "screen_toolkit.h"
#include "session_player/player.h"
#include "session_player/script.h"
#include "theme_batch_verbs.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"
#include "window_scripts/ImageTinctoriaScript.h"
#include "window_scripts/SliderLines.h"

namespace tinctoria_cli {
namespace {

// Shared by both forms; recolour leaves web and script empty and carries its generated lines in
// Recolour::script.
struct Options {
  std::string file;    // Windows path; empty: none
  std::string web;     // Windows path of the web's folder; empty: none
  std::string script;  // "-" standard input; empty: the window on the screen
  bool log = false;
};

// For arguments that do not fit, with the usage text and kExitUsage; Fail below is for a run that
// could not do its work.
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
    // The web is opened before the global is set, so whoever finds FrontPage there finds the web
    // open too.
    if (!webFolder.empty()) m_frontPage.OpenWeb(webFolder);
    modFPOLE::g_FPApp = m_frontPage.App();
  }
  // The destructor's body runs before m_frontPage is destroyed, so the global no longer leads to
  // it by then.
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
  // The window may be unloaded again once Load returns, so this is asked before an image is handed
  // to it, and the callers ask again before they show it.
  if (!file.empty() && window.IsLoaded()) window.OpenChosenImage(kSourceDisk, file);
}

int ShowOnScreen(const Options& options) {
  // Declared outside the try block so that the loaded toolkit lasts until the function returns,
  // after the window and FrontPage are gone.
  ScreenToolkit toolkit(nullptr, nullptr);
  try {
    toolkit = LoadScreenToolkit();
  } catch (const std::runtime_error& failure) {
    return Fail(failure.what());
  }
  // Declared before the window and therefore destroyed after it; the window can still reach
  // FrontPage while it closes. PlayWindow keeps the same order.
  FrontPageForTheWindow frontPage(options.web);
  frmImageTinctoria window;
  StartWindow(window, options.file);
  if (window.IsLoaded()) window.Show(forms::vbModal);
  // A window that is still loaded after the modal Show is unloaded here, before its destructor
  // runs.
  if (window.IsLoaded()) window.Unload();
  return 0;
}

int PlayWindow(session_player::Player& player, const Options& options,
               const std::vector<session_player::ScriptLine>& lines) {
  FrontPageForTheWindow frontPage(options.web);
  frmImageTinctoria window;
  ImageTinctoriaScript::Register();
  player.ActOn(window);
  // The first callback starts the window and the second closes it as a user would; both ask
  // IsLoaded, since a script may have closed the window itself.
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

int PlayScript(const Options& options) {
  std::ifstream file;
  // With "-" the file stays unopened and the lines come from standard input. Any other name is
  // opened as a native path, unlike the image and the web, which become Windows paths.
  if (options.script != "-") {
    file.open(options.script);
    if (!file) return Usage("cannot read the script " + options.script);
  }
  const std::vector<session_player::ScriptLine> lines =
      session_player::ReadScript(options.script == "-" ? std::cin : static_cast<std::istream&>(file));
  session_player::Player player(std::cout, std::cerr);
  if (options.log) player.CopyLogToStandardError();
  return PlayWindow(player, options, lines);
}

// The batch form: the script a person's clicks would be, made from the options.
struct Recolour {
  std::string script;
  bool yes = false;
  bool quiet = false;
  std::string destination;                  // as given; empty: over the source
  // Points into the optional held by RunRecolour's closure, which outlives the playing; null when
  // saving over the source.
  const DestinationArgument* saveAs = nullptr;  // with --save-as
};

int PlayRecolour(const Options& options, const Recolour& recolour) {
  std::istringstream in(recolour.script);
  const std::vector<session_player::ScriptLine> lines = session_player::ReadScript(in);
  // The window's printout is the session player's; a batch run shows its own progress.
  std::ostream discarded(nullptr);
  session_player::Player player(discarded, std::cerr);
  if (options.log) player.CopyLogToStandardError();
  // Save As's file dialog asks before it gives back a destination that exists: one that was there
  // is replaced with --yes, the empty file this run made for the name always, and any other, made
  // after the run looked, never.
  const std::string replaceQuestion = recolour.saveAs ? forms::OverwriteQuestion(recolour.saveAs->WindowsPath()) : "";
  // Questions are matched by their whole text. The Save As question comes from
  // forms::OverwriteQuestion, so it fits this one destination, and HoldsOnlyThePlaceholder is
  // asked when the question comes up, not before. For other questions the callback returns an
  // empty string.
  player.AnswerUnscripted(BatchAnswers([&](const std::string& asked) {
    const bool replaces =
        (recolour.yes && asked == "Are you sure you want to replace the current file ?") ||
        (recolour.saveAs && asked == replaceQuestion && (recolour.yes || recolour.saveAs->HoldsOnlyThePlaceholder()));
    return replaces ? "answer yes" : "";
  }));
  return PlayWindow(player, options, lines);
}

// `work` in a child process with a scratch folder of its own, removed however it ends.
int InScratchFolder(const std::function<int()>& work) {
  // The folder is made inside the work, not before it, so that it is made in the process whose
  // list the waiting parent reads.
  return RunCleaningUp([&] {
    ScratchFolder scratch;
    if (!scratch.Made()) return Fail("cannot make a working folder in " + ScratchFolder::Parent().string());
    // The window keeps its band and its copies in the temporary folder: this run's own.
    ::setenv("TMP", win::NativePath(scratch.WindowsFolder()).c_str(), 1);
    // Comes after TMP is set and before the work, which creates the window.
    MakeSureOfTheColorizer();
    return work();
  });
}

int RecolourUsage(const std::string& problem) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kImageRecolourUsage);
  return kExitUsage;
}

int RunRecolour(std::span<char* const> arguments) {
  Options options;
  Recolour recolour;
  std::string source;
  // The order is kept because it decides which slider is let go: "--hue 30 --saturation 80"
  // becomes "drag hue 30" and then "saturation 80". An option given twice gives two lines.
  std::vector<std::pair<std::string, std::string>> sliders;  // in the order given
  std::string quality;
  bool save = false;
  bool saveAs = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--log") {
      options.log = true;
    } else if (argument == "--quiet") {
      recolour.quiet = true;
    } else if (argument == "--yes") {
      recolour.yes = true;
    } else if (argument == "--save") {
      save = true;
    } else if (argument == "--brightness" || argument == "--saturation" || argument == "--hue" ||
               argument == "--quality" || argument == "--save-as") {
      // Stepping on to the value here also keeps one such as -30 from being looked at as an
      // argument of its own.
      if (++i == arguments.size()) return RecolourUsage(std::string(argument) + " needs a value");
      const std::string value = arguments[i];
      if (argument == "--quality") {
        quality = value;
      } else if (argument == "--save-as") {
        saveAs = true;
        recolour.destination = value;
      } else {
        // Dropping the two dashes leaves the word the script lines use: "--hue" becomes "hue".
        const std::string slider(argument.substr(2));
        // The value goes into the script as text, so a bad one is refused here with the usage,
        // before any window starts.
        if (const std::string wrong = SliderLines::CheckSliderValue(slider, value); !wrong.empty())
          return RecolourUsage(wrong);
        sliders.emplace_back(slider, value);
      }
    } else if (argument.starts_with("--")) {
      return RecolourUsage("unknown option " + std::string(argument));
    } else if (!source.empty()) {
      return RecolourUsage("only one SOURCE");
    } else {
      source = argument;
    }
  }
  if (source.empty()) return RecolourUsage("SOURCE is needed");
  // The two flags are equal when both or neither were given, so one comparison covers both
  // mistakes.
  if (save == saveAs) return RecolourUsage("either --save or --save-as DEST");
  if (!quality.empty() && quality.find_first_not_of("0123456789") != std::string::npos)
    return RecolourUsage("--quality takes a whole number");
  try {
    options.file = WindowsPathOfArgument(source);
  } catch (const ArgumentError& error) {
    return RecolourUsage(error.what());
  }
  if (!win::FileExists(options.file)) return Fail(source + " is not a file");

  // One step: the sliders held where they go, the last one let go.
  for (std::size_t s = 0; s < sliders.size(); ++s)
    recolour.script += (s + 1 < sliders.size() ? "drag " : "") + sliders[s].first + " " + sliders[s].second + "\n";
  if (!quality.empty()) recolour.script += "quality " + quality + "\n";
  if (!recolour.quiet) std::printf("recolouring %s\n", source.c_str());
  // Shows the line before the long part of the run, even when standard output is a pipe or a file.
  std::fflush(stdout);
  return InScratchFolder([&] {
    // Lives inside the closure so that a placeholder is listed by the working process, and so that
    // every return below runs the destructor.
    std::optional<DestinationArgument> destination;
    if (saveAs) {
      try {
        destination.emplace(recolour.destination);
      } catch (const ArgumentError& error) {
        return RecolourUsage(error.what());
      } catch (const win::VbError& error) {
        return Fail("cannot save as " + recolour.destination + ": " + error.Description());
      }
      // Answered before the window is started: without --yes an existing destination ends the run
      // here.
      if (destination->Existed() && !recolour.yes)
        return LeftUnanswered(forms::OverwriteQuestion(destination->WindowsPath()));
      recolour.saveAs = &*destination;
      // The saving line is added last, after the slider and quality lines, so it saves what they
      // set.
      recolour.script += "save-as " + destination->WindowsPath() + "\n";
    } else {
      recolour.script += "save\n";
    }
    const int status = PlayRecolour(options, recolour);
    // Leaves before Keep, so a failed run's placeholder is removed if nothing was written into it.
    if (status != 0) return status;
    if (destination) destination->Keep();
    if (!recolour.quiet) std::printf("saved %s\n", (saveAs ? recolour.destination : source).c_str());
    return status;
  });
}

}  // namespace

int RunImage(std::span<char* const> arguments) {
  // subspan drops the word "recolour", so RunRecolour counts from its first own argument; the loop
  // for "edit" starts at 1 for the same reason.
  if (!arguments.empty() && std::string_view(arguments[0]) == "recolour") return RunRecolour(arguments.subspan(1));
  if (arguments.empty() || std::string_view(arguments[0]) != "edit")
    return Usage("image needs \"edit\" or \"recolour\"");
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
  // The messages repeat the path as the user typed it, while the test uses the converted one. Both
  // checks come before InScratchFolder, so a mistyped name needs no child process or folder.
  if (!options.file.empty() && !win::FileExists(options.file)) return Fail(file + " is not a file");
  if (!options.web.empty() && !win::FolderExists(options.web)) return Fail(web + " is not a folder");
  return InScratchFolder([&] { return options.script.empty() ? ShowOnScreen(options) : PlayScript(options); });
}

}  // namespace tinctoria_cli
