/*
 * Turns the options of three batch verbs into scripts and plays them on the theme editor's window.
 * Each verb reads its arguments before it touches a theme. Recolour and variants then ask whether
 * the web lists the theme, and go through Play, which opens the web, adds the extra script actions
 * and answers the dialogs by BatchAnswers. Export copies an installed theme from its package, and
 * plays the window only for a theme that it finds in the web alone. Statuses are handed up
 * unchanged, so the first non-zero one becomes the verb's result.
 */
#include "theme_batch_verbs.h"

#include <fnmatch.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "argument_paths.h"
#include "colorize_verb.h"
#include "exit_cleanup.h"
#include "frontpage/running_frontpage.h"
#include "frontpage/theme_package.h"
#include "progress_display.h"
#include "scratch_folder.h"
#include "session_player/player.h"
#include "theme_edit_verb.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/frmSaveAs.h"
#include "theme_store/modFPOLE.h"
#include "win/ansi_text.h"
#include "win/files.h"
#include "win/vb_error.h"
#include "window_scripts/SliderLines.h"

namespace tinctoria_cli {
namespace {

using session_player::kAnyNumber;
using session_player::Player;
using session_player::ScriptLine;

int Usage(const std::string& problem, const char* usage) {
  std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), usage);
  return kExitUsage;
}

// What every batch verb takes besides its own options.
struct Common {
  std::string web = kSampleWeb;
  bool quiet = false;
  bool log = false;
};

// Takes a common option at arguments[i] (moving i past its value); nullopt when it is none, an
// error text when its value is missing.
std::optional<std::string> TakeCommon(std::span<char* const> arguments, std::size_t& i, Common& common) {
  const std::string_view argument = arguments[i];
  if (argument == "--quiet") {
    common.quiet = true;
  } else if (argument == "--log") {
    common.log = true;
  } else if (argument == "--web") {
    if (i + 1 == arguments.size()) return "--web needs a value";
    // Leaves i on the value, and the caller's loop then steps past it: with "--web site --log", i
    // goes from 0 to 1 here and the loop goes on at 2.
    common.web = arguments[++i];
  } else {
    return std::nullopt;
  }
  // Empty but engaged means the option was taken. The callers enter their first branch on an
  // engaged result and report a problem only when the text is not empty, so nullopt here would
  // make "--quiet" an unknown option.
  return "";
}

std::string Printable(std::string text) {
  // The search goes on from the replacement, so two CR LF pairs in a row become two line feeds. A
  // CR without an LF stays.
  for (std::size_t crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", crlf))
    text.replace(crlf, 2, "\n");
  return text;
}

}  // namespace

std::function<std::string(const std::string&)> BatchAnswers(std::function<std::string(const std::string&)> more) {
  // `more` is moved into the returned function, which outlives this call. Whatever `more` itself
  // refers to must still live when a question comes up.
  return [more = std::move(more)](const std::string& asked) {
    // These three are settled before `more` is asked, so a verb's own answers cannot change them.
    if (asked == "frmAbout" || asked == "frmQuickReference" || asked == "frmPromptDuplicate") return std::string("ok");
    // `more` may be empty, as export passes it, and calling an empty std::function would throw.
    // Without it the question counts as unanswered.
    std::string answer = more ? more(asked) : std::string();
    if (answer.empty()) LeftUnanswered(asked);
    return answer;
  };
}

int LeftUnanswered(const std::string& question) {
  // Through std::cerr, which a progress bar on the terminal gives way to.
  std::cerr << "tinctoria: a question the options do not answer:\n" << Printable(question) << std::endl;
  return session_player::kUnanswered;
}

namespace {

// The script is split into lines before the web is opened. `more` adds the actions that the script
// needs beyond the player's own, and the status of the played run comes back through WithWebOpen.
int Play(const Common& common, ProgressDisplay& progress, const std::string& script, const MoreThemeActions& more,
         std::function<std::string(const std::string&)> answers) {
  std::istringstream in(script);
  const std::vector<ScriptLine> lines = session_player::ReadScript(in);
  return WithWebOpen(common.web, [&] {
    // The windows' printout is the session players'; a batch run shows its own progress.
    std::ostream discarded(nullptr);
    // A stream without a buffer drops whatever is written to it, so the printout disappears while
    // errors still reach standard error.
    Player player(discarded, std::cerr);
    if (common.log) player.CopyLogToStandardError();
    player.AnswerUnscripted(BatchAnswers(std::move(answers)));
    return PlayThemeWindow(player, lines, [&](Player& playing, frmThemeTinctoria& window) {
      // The observer holds progress by reference. That works because the window lives inside
      // PlayThemeWindow and is gone before Play returns to the verb that owns progress.
      window.PassObserver = [&progress](int rebuilt, int count, const std::string& key) {
        progress.Element(rebuilt, count, key);
      };
      if (more) more(playing, window);
    });
  });
}

// "elements [PATTERN]...": only the elements whose keys match a pattern stay ticked; all of them
// without a pattern. A theme without elements has nothing to recolour: the pass would tell so and
// change nothing.
void AddElementsAction(Player& player, frmThemeTinctoria& window) {
  // The action keeps a reference to the window, so it may be run only while that window lives,
  // which is during PlayThemeWindow.
  player.AddAction({"elements", 0, kAnyNumber, {}, [&window](const ScriptLine& line) {
                      if (window.RowCount() == 0) Player::Refuse("the theme " + window.ThemeName + " has no elements");
                      // The first word is the action's own name, so a size of 1 means that no
                      // pattern was given.
                      if (line.words.size() == 1) return window.cmdSelectAll.UserClick();
                      // Starting from nothing ticked makes the result the union of the patterns,
                      // whatever was ticked before.
                      window.cmdSelectNone.UserClick();
                      for (std::size_t p = 1; p < line.words.size(); ++p) {
                        bool matched = false;
                        for (int row = 0; row < window.RowCount(); ++row) {
                          // fnmatch gives 0 for a match. Without flags, case counts and a wildcard
                          // also matches a slash.
                          if (::fnmatch(line.words[p].c_str(), window.RowKey(row).c_str(), 0) != 0) continue;
                          // Set before the tick is looked at: a pattern whose elements were all
                          // ticked by an earlier pattern has still matched and is not refused.
                          matched = true;
                          // The call toggles, so a row that two patterns match must be left alone
                          // the second time. With "but* button*", a key "button1" is ticked by the
                          // first pattern and would be unticked by the second.
                          if (!window.RowTicked(row)) window.lstImageNames.UserToggleCheck(row);
                        }
                        if (!matched) Player::Refuse("no element of the theme matches " + line.words[p]);
                      }
                    }});
}

// "preview FOLDER": the preview page and the working copy it shows, side by side in FOLDER as the
// window keeps them, so that the page opens from there.
void AddPreviewAction(Player& player, frmThemeTinctoria& window) {
  player.AddAction({"preview", 1, kAnyNumber, {}, [&window](const ScriptLine& line) {
                      try {
                        // The folder is the rest of the line and not one word, which is why the
                        // action takes any number of words: a path may contain spaces.
                        const std::string folder = WindowsPathOfArgument(line.Rest(1));
                        if (!win::FolderExists(folder)) win::CreateFolder(folder);
                        win::CopyFolder(window.WorkFolder, folder + "\\" + window.ThemeName);
                        // TempFolder ends with a backslash already, so none is put before
                        // "Tinctoria"; the target folder has none and gets one.
                        win::CopyFile(window.TempFolder + "Tinctoria\\Theme.htm", folder + "\\Theme.htm", true);
                      } catch (const ArgumentError& error) {
                        Player::Refuse(line, error.what());
                      } catch (const win::VbError& error) {
                        Player::Fail("cannot write the variant into " + line.Rest(1) + ": " + error.Description());
                      }
                    }});
}

// One step: the sliders held where they go, the last one let go.
std::string SliderLines(const std::vector<std::pair<std::string, std::string>>& sliders) {
  // With hue 30 and brightness 10 the lines are "drag hue 30" and "brightness 10"; a single slider
  // gets no "drag", and an empty list gives no lines. The order given decides which slider is let
  // go.
  std::string lines;
  for (std::size_t s = 0; s < sliders.size(); ++s)
    lines += (s + 1 < sliders.size() ? "drag " : "") + sliders[s].first + " " + sliders[s].second + "\n";
  return lines;
}

// Each character is looked at once, so the "&" of an entity just written is not escaped again:
// "a<b&c" becomes "a&lt;b&amp;c". The quote is covered too, so the result also fits inside a
// double-quoted attribute.
std::string HtmlText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else if (c == '"')
      escaped += "&quot;";
    else
      escaped += c;
  }
  return escaped;
}

struct InstalledTheme {
  std::string folder;  // FrontPage's themes folder that holds it
  std::string name;
};

// The theme installed under that name or title, as `theme list` finds them (the shared folder
// first); nothing when none is.
std::optional<InstalledTheme> FindInstalled(const std::string& nameOrTitle) {
  fp::RunningFrontPage frontPage;
  const std::string version = frontPage.App()->Version();
  // All names are tried in both folders before any title, so a theme named as asked wins over one
  // merely titled so, even if the titled one is in the shared folder. Names are compared without
  // regard to case, titles exactly.
  for (const bool byName : {true, false}) {
    for (const bool shared : {true, false}) {
      const std::string folder = modFPOLE::GetThemesFolder(version, shared);
      if (folder.empty()) continue;
      for (const frmSaveAs::InstalledTheme& theme : frmSaveAs::ReadInstalledThemes(folder)) {
        if (byName ? win::EqualsIgnoreCase(theme.name, nameOrTitle) : theme.title == nameOrTitle)
          return InstalledTheme{folder, theme.name};
      }
    }
  }
  return std::nullopt;
}

// Its package unpacked in the run's scratch folder first, so that a damaged one leaves nothing
// in the target.
int ExportInstalled(const InstalledTheme& theme, const std::string& target, const std::string& out) {
  // Declared outside the try block, so the unpacked files last until the copy is done and are
  // removed on each way out of the function, the failures included.
  ScratchFolder scratch;
  if (!scratch.Made()) {
    std::fprintf(stderr, "tinctoria: cannot make a working folder in %s\n", ScratchFolder::Parent().c_str());
    return kExitFailure;
  }
  try {
    const std::string unpacked = scratch.WindowsFolder() + theme.name;
    win::CreateFolder(unpacked);
    fp::detail::UnpackInstalledTheme(theme.folder + "\\" + theme.name, theme.name, unpacked);
    // Reached only when unpacking raised nothing; until here the target has not been touched.
    fp::detail::ReportSkipped(win::CopyFolder(unpacked, target));
  } catch (const win::VbError& error) {
    std::fprintf(stderr, "tinctoria: cannot export the theme %s into %s: %s\n", theme.name.c_str(), out.c_str(),
                 error.Description().c_str());
    return kExitFailure;
  }
  return 0;
}

// Whether the theme editor's list has a theme of that name or label: as the window fills it, of
// the web's themes those FrontPage holds a working copy of in its theme cache.
bool WebListsTheme(const std::string& nameOrLabel) {
  // g_FPApp is set only while WithWebOpen runs its function, so this must be called from inside
  // one, as both callers do.
  const com::ComPtr<fp::Web> web = modFPOLE::g_FPApp->ActiveWeb();
  if (!web) return false;
  const std::string cache = modFPOLE::GetFrontPageThemeCache(modFPOLE::g_FPApp->Version());
  const com::ComPtr<fp::Themes> themes = web->Themes();
  for (long i = 0; i < themes->Count(); ++i) {
    const com::ComPtr<fp::Theme> theme = themes->Item(i);
    // A theme that the web names but that has no folder in the cache is passed over, and the
    // search goes on. The cache path is joined without a separator, so it has to bring its own at
    // the end.
    if ((theme->Name() == nameOrLabel || theme->Label() == nameOrLabel) && win::FolderExists(cache + theme->Name()))
      return true;
  }
  return false;
}

int NoSuchTheme(const std::string& name) {
  std::fprintf(stderr,
               "tinctoria: there is no theme \"%s\": none of that name or title is installed, nor in the web "
               "(tinctoria theme list shows the installed ones)\n",
               name.c_str());
  return kExitUsage;
}

// The window opens only the themes the web lists: one it would not find is told here, by its
// name, before anything is played.
int CheckWebListsTheme(const Common& common, const std::string& name) {
  // The answer leaves the lambda through this variable, because its return value is the run's
  // status: a web that cannot be opened must stay distinct from a theme that is not listed.
  bool listed = false;
  const int status = WithWebOpen(common.web, [&] {
    listed = WebListsTheme(name);
    return 0;
  });
  // Returns 0 only for a listed theme; a non-zero status has already been reported by WithWebOpen.
  // Past this line the theme is missing from the web, and the rest only chooses which message
  // explains it.
  if (status != 0 || listed) return status;
  const std::optional<InstalledTheme> installed = FindInstalled(name);
  if (!installed) return NoSuchTheme(name);
  std::fprintf(stderr,
               "tinctoria: the theme \"%s\" is installed, but the web in %s does not use it, and the theme "
               "editor opens only the themes the web's pages use (tinctoria theme list shows them).\n"
               "To recolour it, install a copy for the web: tinctoria theme export %s FOLDER/NEW-NAME, then "
               "tinctoria theme install FOLDER/NEW-NAME --apply-to-web\n",
               installed->name.c_str(), common.web.c_str(), installed->name.c_str());
  return kExitUsage;
}

// The options of recolour that are followed by a value. RunThemeRecolour takes one that it does
// not handle by name for a slider, so an option added here needs its own branch there.
bool IsValue(std::string_view option) {
  return option == "--elements" || option == "--brightness" || option == "--saturation" || option == "--hue" ||
         option == "--quality" || option == "--save-as" || option == "--title";
}

}  // namespace

// Gathers the options, checks how they go together, then builds two things: a script for the
// editor's window, and the answers for the dialogs that open while the script is played.
int RunThemeRecolour(std::span<char* const> arguments) {
  Common common;
  std::string name;
  std::vector<std::string> patterns;
  std::vector<std::pair<std::string, std::string>> sliders;  // in the order given
  std::string quality;
  bool save = false;
  std::optional<std::string> saveAs;
  std::optional<std::string> title;
  bool applyToWeb = false;
  bool yes = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (const std::optional<std::string> problem = TakeCommon(arguments, i, common)) {
      if (!problem->empty()) return Usage(*problem, kThemeRecolourUsage);
    } else if (argument == "--save") {
      save = true;
    } else if (argument == "--apply-to-web") {
      applyToWeb = true;
    } else if (argument == "--yes") {
      yes = true;
    } else if (IsValue(argument)) {
      if (i + 1 == arguments.size()) return Usage(std::string(argument) + " needs a value", kThemeRecolourUsage);
      const std::string value = arguments[++i];
      if (argument == "--elements") {
        patterns.push_back(value);
      } else if (argument == "--quality") {
        quality = value;
      } else if (argument == "--save-as") {
        saveAs = value;
      } else if (argument == "--title") {
        title = value;
      } else {
        // The slider's name is the option without its dashes, "--hue" giving "hue". The value is
        // checked now, so that a bad one is a usage error before any web is opened.
        const std::string slider(argument.substr(2));
        if (const std::string wrong = SliderLines::CheckSliderValue(slider, value); !wrong.empty())
          return Usage(wrong, kThemeRecolourUsage);
        sliders.emplace_back(slider, value);
      }
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument), kThemeRecolourUsage);
    } else if (!name.empty()) {
      return Usage("only one NAME", kThemeRecolourUsage);
    } else {
      name = argument;
    }
  }
  if (name.empty()) return Usage("NAME is needed", kThemeRecolourUsage);
  // The two sides are equal both when neither way of saving was given and when both were, so one
  // test refuses the two cases.
  if (save == saveAs.has_value()) return Usage("either --save or --save-as NEW-NAME", kThemeRecolourUsage);
  if (title && !saveAs) return Usage("--title goes with --save-as", kThemeRecolourUsage);
  // Refuses signs, points and letters, such as "-5" or "8.5"; how large the number may be is not
  // checked here.
  if (!quality.empty() && quality.find_first_not_of("0123456789") != std::string::npos)
    return Usage("--quality takes a whole number", kThemeRecolourUsage);

  // For the theme Sky with --elements "but*", --brightness 10 and --save the lines are "theme
  // Sky", "elements but*", "brightness 10" and "save". The elements must be ticked before the
  // sliders move, and saving comes last.
  std::string script = "theme " + name + "\nelements";
  for (const std::string& pattern : patterns) script += " " + pattern;
  script += "\n";
  script += SliderLines(sliders);
  script += saveAs ? "save-as\n" : "save\n";

  // The save-as dialog takes its lines one at a time.
  std::vector<std::string> saveAsLines;
  if (saveAs) {
    // With --save-as New --title Dusk the lines are "name New", "title Dusk", "apply no" and "ok".
    // The "ok" has to come last, after the fields are filled.
    saveAsLines = {"name " + *saveAs};
    if (title) saveAsLines.push_back("title " + *title);
    saveAsLines.push_back(applyToWeb ? "apply yes" : "apply no");
    saveAsLines.push_back("ok");
  }
  std::size_t nextSaveAsLine = 0;
  // Each time frmSaveAs asks, it gets the next line. Once the lines are used up the answer is
  // empty, so a dialog that still asks after "ok" counts as unanswered instead of being given the
  // same lines again.
  const auto answers = [&](const std::string& asked) -> std::string {
    if (asked == "frmJPEGQF") return quality.empty() ? "ok" : "quality " + quality;
    if (asked == "frmSaveAs" && nextSaveAsLine < saveAsLines.size()) return saveAsLines[nextSaveAsLine++];
    if (yes && asked.starts_with("We strongly recommend that you save your theme")) return "answer yes";
    return "";
  };
  if (const int status = CheckWebListsTheme(common, name); status != 0) return status;
  // Made after the check, so a theme that is refused puts no progress on standard output.
  ProgressDisplay progress(stdout, common.quiet);
  progress.Stage("recolouring theme " + name);
  const int status = Play(common, progress, script, AddElementsAction, answers);
  if (status == 0) progress.Stage("saved theme " + (saveAs ? *saveAs : name));
  return status;
}

int RunThemeExport(std::span<char* const> arguments) {
  Common common;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (const std::optional<std::string> problem = TakeCommon(arguments, i, common)) {
      if (!problem->empty()) return Usage(*problem, kThemeExportUsage);
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument), kThemeExportUsage);
    } else {
      positional.emplace_back(argument);
    }
  }
  if (positional.size() != 2) return Usage("NAME and FOLDER are needed", kThemeExportUsage);
  const std::string& name = positional[0];
  const std::string& out = positional[1];
  std::string target;
  try {
    // Converted before any work, so that a path that cannot be expressed is a usage error. The
    // result serves the installed case; the played script below is given the argument as typed.
    target = WindowsPathOfArgument(out);
  } catch (const ArgumentError& error) {
    return Usage(error.what(), kThemeExportUsage);
  }
  return RunCleaningUp([&] {
    ProgressDisplay progress(stdout, common.quiet);
    progress.Stage("exporting theme " + name);
    int status = 0;
    if (const std::optional<InstalledTheme> installed = FindInstalled(name)) {
      status = ExportInstalled(*installed, target, out);
    } else {
      // Only the web may have it: the theme editor opens it from FrontPage's copy.
      status = WithWebOpen(common.web, [&] { return WebListsTheme(name) ? 0 : NoSuchTheme(name); });
      // Neither extra actions nor answers are passed, so a question other than the three that
      // BatchAnswers settles itself is left unanswered.
      if (status == 0) status = Play(common, progress, "theme " + name + "\nexport " + out + "\nclose\n", {}, {});
    }
    if (status == 0) progress.Stage("exported theme " + name + " into " + out);
    return status;
  });
}

int RunThemeVariants(std::span<char* const> arguments) {
  Common common;
  std::string name;
  std::string hues;
  std::string out;
  std::vector<std::pair<std::string, std::string>> sliders;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (const std::optional<std::string> problem = TakeCommon(arguments, i, common)) {
      if (!problem->empty()) return Usage(*problem, kThemeVariantsUsage);
    } else if (argument == "--hue" || argument == "--out" || argument == "--brightness" || argument == "--saturation") {
      if (i + 1 == arguments.size()) return Usage(std::string(argument) + " needs a value", kThemeVariantsUsage);
      const std::string value = arguments[++i];
      if (argument == "--hue") {
        hues = value;
      } else if (argument == "--out") {
        out = value;
      } else {
        const std::string slider(argument.substr(2));
        if (const std::string wrong = SliderLines::CheckSliderValue(slider, value); !wrong.empty())
          return Usage(wrong, kThemeVariantsUsage);
        sliders.emplace_back(slider, value);
      }
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + std::string(argument), kThemeVariantsUsage);
    } else if (!name.empty()) {
      return Usage("only one NAME", kThemeVariantsUsage);
    } else {
      name = argument;
    }
  }
  if (name.empty() || hues.empty() || out.empty())
    return Usage("NAME, --hue and --out are needed", kThemeVariantsUsage);
  int from = 0;
  int to = 0;
  int step = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "0:90:30" fills three values, "0:90:30x" fills four and is
  // refused. A step of 0 would divide by zero in the count below, and a negative one would never
  // reach TO. Checking both ends is enough for a range, as the hues played lie between them.
  if (std::sscanf(hues.c_str(), "%d:%d:%d%c", &from, &to, &step, &extra) != 3 || step <= 0 || from > to ||
      !SliderLines::CheckSliderValue("hue", std::to_string(from)).empty() ||
      !SliderLines::CheckSliderValue("hue", std::to_string(to)).empty())
    return Usage("--hue takes FROM:TO:STEP, hues FROM up to TO with a STEP above 0", kThemeVariantsUsage);
  std::string outFolder;
  try {
    outFolder = WindowsPathOfArgument(out);
  } catch (const ArgumentError& error) {
    return Usage(error.what(), kThemeVariantsUsage);
  }

  if (const int status = CheckWebListsTheme(common, name); status != 0) return status;
  ProgressDisplay progress(stdout, common.quiet);
  try {
    if (!win::FolderExists(outFolder)) win::CreateFolder(outFolder);
  } catch (const win::VbError& error) {
    std::fprintf(stderr, "tinctoria: cannot make %s: %s\n", out.c_str(), error.Description().c_str());
    return kExitFailure;
  }
  std::string sheet = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlText(name) +
                      " variants</title>\n<style>\nbody { font-family: sans-serif; }\n"
                      "figure { display: inline-block; margin: 8px; }\n"
                      "iframe { width: 400px; height: 300px; border: 1px solid #888; }\n</style>\n</head>\n<body>\n";
  // Integer division drops a last partial step: 0:90:30 gives 4 variants, and 0:100:30 also gives
  // 4, with hues 0, 30, 60 and 90 and none at 100.
  const int count = (to - from) / step + 1;
  for (int hue = from; hue <= to; hue += step) {
    const std::string variant = "hue-" + std::to_string(hue);
    progress.Stage("variant " + std::to_string((hue - from) / step + 1) + "/" + std::to_string(count) + " " + variant);
    // The hue comes first and the other sliders follow, so with --brightness 10 the hue is dragged
    // and the brightness let go; alone, the hue itself is let go.
    std::vector<std::pair<std::string, std::string>> moves = {{"hue", std::to_string(hue)}};
    moves.insert(moves.end(), sliders.begin(), sliders.end());
    // Each round plays a new window from the theme's opening on, and its changes are not saved, so
    // a variant does not build on the one before it.
    std::string script = "theme " + name + "\nelements\n" + SliderLines(moves);
    script += "preview " + outFolder + "\\" + variant + "\nclose\n";
    // The script uses both "elements" and "preview", so both actions have to be added to the
    // player.
    const auto actions = [](Player& player, frmThemeTinctoria& window) {
      AddElementsAction(player, window);
      AddPreviewAction(player, window);
    };
    const int status = Play(common, progress, script, actions, [](const std::string& asked) -> std::string {
      if (asked == "frmJPEGQF") return "ok";
      // Looks for the question anywhere in the text and declines it, which keeps the web's theme
      // as it was when "close" is played. Other questions stay unanswered.
      return asked.find("Do you wish to save the changes ?") != std::string::npos ? "answer no" : "";
    });
    // Stops at the first variant that fails. Those already made stay in the folder, but no
    // index.html is written for them.
    if (status != 0) return status;
    // The links are relative to index.html, so the output folder can be moved as a whole. The
    // variant's name is built from "hue-" and a number and needs no escaping.
    sheet += "<figure><iframe src=\"" + variant + "/Theme.htm\"></iframe><figcaption><a href=\"" + variant +
             "/Theme.htm\">hue " + std::to_string(hue) + "</a></figcaption></figure>\n";
  }
  sheet += "</body>\n</html>\n";
  try {
    win::WriteAllBytes(outFolder + "\\index.html", sheet);
  } catch (const win::VbError& error) {
    std::fprintf(stderr, "tinctoria: cannot write %s: %s\n", (out + "/index.html").c_str(),
                 error.Description().c_str());
    return kExitFailure;
  }
  progress.Stage("contact sheet " + out + "/index.html");
  return 0;
}

}  // namespace tinctoria_cli
