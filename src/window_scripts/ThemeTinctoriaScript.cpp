/*
 * Builds the tables of script lines that play the theme window and its save-as dialog, and
 * registers each table under its form's name. An entry joins a verb and its argument counts to an
 * optional check, which sees only the words of the line, and to an action, which gets the form.
 * Acting wraps the theme window's actions, so that they receive the window already cast and print
 * nothing through their result. What only the window can tell, such as an unknown theme or a row
 * already ticked, is refused by the action itself.
 */
#include "window_scripts/ThemeTinctoriaScript.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "session_player/player.h"
#include "session_player/window_lines.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/SaveAsScript.h"
#include "theme_store/frmSaveAs.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/vb_error.h"
#include "window_scripts/SliderLines.h"

namespace ThemeTinctoriaScript {
namespace {

using session_player::kAnyNumber;
using session_player::Player;
using session_player::ScriptLine;
using session_player::WindowLine;

// The cast is unchecked: it holds because these lines are registered under "frmThemeTinctoria"
// alone.
frmThemeTinctoria& Window(forms::Form& form) { return static_cast<frmThemeTinctoria&>(form); }

// Played after the window closed (a save closes it), such a line is wrong.
void RequireOpen(const frmThemeTinctoria& window, const ScriptLine& line) {
  if (!window.IsLoaded()) Player::Refuse(line, "the window is closed");
}

// `act` is moved into the entry's own closure, so the entry can be kept and played long after this
// call has returned.
WindowLine Acting(std::string verb, std::size_t minArguments, std::size_t maxArguments,
                  std::function<std::string(const ScriptLine&)> check,
                  std::function<void(Player&, frmThemeTinctoria&, const ScriptLine&)> act) {
  return {std::move(verb), minArguments, maxArguments, std::move(check),
          [act = std::move(act)](Player& player, forms::Form& form, const ScriptLine& line) {
            act(player, Window(form), line);
            return std::string();
          }};
}

// Any name but the first two gives the hue slider, so a word from a script has to pass
// SliderLines::IsSlider first, as the check of "drag" sees to.
forms::Slider& SliderNamed(frmThemeTinctoria& window, const std::string& name) {
  if (name == "brightness") return window.sldBrightness;
  if (name == "saturation") return window.sldSaturation;
  return window.sldHue;
}

// Falls through to the Normal button for any other word; the check of "select" is what limits the
// words to the four.
forms::CommandButton& SelectButton(frmThemeTinctoria& window, const std::string& which) {
  if (which == "all") return window.cmdSelectAll;
  if (which == "none") return window.cmdSelectNone;
  if (which == "active") return window.cmdSelectActive;
  return window.cmdSelectNormal;
}

void PickTheme(frmThemeTinctoria& window, const ScriptLine& line) {
  RequireOpen(window, line);
  const std::string label = line.Rest(1);
  for (int i = 0; i < window.cmbThemeLabel.ListCount(); ++i) {
    // Label and name are read at the same index, so the two lists must stay in step. The first row
    // matching by either one wins, and the choice is made in the label list.
    if (window.cmbThemeLabel.List(i) != label && window.cmbThemeName.List(i) != label) continue;
    window.cmbThemeLabel.UserSelect(i);
    return;
  }
  Player::Refuse(line, "the theme list has no \"" + label + "\"");
}

void Tick(frmThemeTinctoria& window, const ScriptLine& line, bool ticked) {
  RequireOpen(window, line);
  for (int row = 0; row < window.RowCount(); ++row) {
    if (window.RowKey(row) != line.words[1]) continue;
    // The click below only flips the box, so "tick" on a ticked row would untick it; the refusal
    // has to come first.
    if (window.RowTicked(row) == ticked)
      Player::Refuse(line, line.words[1] + " is " + (ticked ? "ticked" : "unticked") + " already");
    window.lstImageNames.UserToggleCheck(row);
    return;
  }
  Player::Refuse(line, "the theme has no element " + line.words[1]);
}

void Export(frmThemeTinctoria& window, const ScriptLine& line) {
  RequireOpen(window, line);
  // Tested before the path is looked at: without rows or a work folder there is nothing to copy,
  // whatever the target.
  if (window.RowCount() == 0 || !win::FolderExists(window.WorkFolder))
    Player::Refuse(line, "no theme is open to export");
  std::string target;
  try {
    target = win::WindowsPathOfGiven(line.Rest(1));
  } catch (const std::invalid_argument& refused) {
    Player::Refuse(line, refused.what());
  }
  // A path that can't be translated is the script's mistake and is refused with its line; a copy
  // that breaks off is a failure of the run, told with the folder as the script wrote it and the
  // error's own description.
  try {
    win::CopyFolder(window.WorkFolder, target);
  } catch (const win::VbError& error) {
    Player::Fail("cannot export the theme into " + line.Rest(1) + ": " + error.Description());
  }
}

void PrintState(std::ostream& out, frmThemeTinctoria& window) {
  for (int row = 0; row < window.RowCount(); ++row) {
    out << window.RowKey(row) << '\t' << window.RowFileName(row) << '\t' << window.RowGroup(row) << '\t'
        << (window.RowTicked(row) ? 1 : 0) << '\n';
  }
  // endl flushes the block, so a program reading the output through a pipe has the whole state
  // without waiting for later lines.
  out << "undo " << window.UndoHistory.StepCount() << "\nredo " << window.RedoHistory.StepCount() << "\nmodified "
      << (window.ThemeModified ? "yes" : "no") << std::endl;
}

std::vector<WindowLine> WindowLines() {
  std::vector<WindowLine> lines;
  lines.push_back(Acting("theme", 1, kAnyNumber, {},
                         [](Player&, frmThemeTinctoria& window, const ScriptLine& line) { PickTheme(window, line); }));
  lines.push_back(Acting(
      "select", 1, 1,
      [](const ScriptLine& line) {
        const std::string& which = line.words[1];
        return which == "all" || which == "none" || which == "active" || which == "normal"
                   ? ""
                   : "\"select\" takes all, none, active or normal";
      },
      [](Player&, frmThemeTinctoria& window, const ScriptLine& line) {
        SelectButton(window, line.words[1]).UserClick();
      }));
  for (const char* verb : {"tick", "untick"}) {
    // One action serves both verbs: it reads the word the script used, and only "tick" asks for a
    // ticked row.
    lines.push_back(Acting(verb, 1, 1, {}, [](Player&, frmThemeTinctoria& window, const ScriptLine& line) {
      Tick(window, line, line.words[0] == "tick");
    }));
  }
  for (const char* name : {"brightness", "saturation", "hue"}) {
    lines.push_back(Acting(
        name, 1, 1, [](const ScriptLine& line) { return SliderLines::CheckSliderValue(line.words[0], line.words[1]); },
        [](Player&, frmThemeTinctoria& window, const ScriptLine& line) {
          // stoi is unguarded because the line's check accepts nothing but a whole number that
          // fits an int and lies in the slider's range.
          SliderLines::DragSlider(SliderNamed(window, line.words[0]), std::stoi(line.words[1]), true);
        }));
  }
  lines.push_back(Acting(
      "drag", 2, 2,
      [](const ScriptLine& line) {
        // The name is tested first because CheckSliderValue finds no range for an unknown slider
        // and would pass any whole number, such as 999 for "volume".
        return SliderLines::IsSlider(line.words[1]) ? SliderLines::CheckSliderValue(line.words[1], line.words[2])
                                                    : "\"drag\" takes brightness, saturation or hue";
      },
      [](Player&, frmThemeTinctoria& window, const ScriptLine& line) {
        SliderLines::DragSlider(SliderNamed(window, line.words[1]), std::stoi(line.words[2]), false);
      }));
  using Button = forms::CommandButton frmThemeTinctoria::*;
  // The table is built without a window at hand, so it holds pointers to members, which are
  // applied to the window when the line plays. The first row spells out the pair type because the
  // list's type is deduced from it.
  for (const auto& [verb, button] : {std::pair<const char*, Button>{"undo", &frmThemeTinctoria::cmdUndo},
                                     {"redo", &frmThemeTinctoria::cmdRedo},
                                     {"reset", &frmThemeTinctoria::cmdReset},
                                     {"save", &frmThemeTinctoria::cmdSave},
                                     {"save-as", &frmThemeTinctoria::cmdSaveAs},
                                     {"about", &frmThemeTinctoria::btnAbout},
                                     {"help", &frmThemeTinctoria::btnHelp},
                                     {"close", &frmThemeTinctoria::cmdCancel}}) {
    // The capture copies the member pointer under its own name, since C++17 doesn't let a lambda
    // capture a structured binding directly.
    lines.push_back(Acting(verb, 0, 0, {}, [button = button](Player&, frmThemeTinctoria& window, const ScriptLine&) {
      (window.*button).UserClick();
    }));
  }
  lines.push_back(Acting("export", 1, kAnyNumber, {},
                         [](Player&, frmThemeTinctoria& window, const ScriptLine& line) { Export(window, line); }));
  lines.push_back(Acting("state", 0, 0, {}, [](Player& player, frmThemeTinctoria& window, const ScriptLine&) {
    PrintState(player.Out(), window);
  }));
  return lines;
}

std::vector<WindowLine> SaveAsLines() {
  std::vector<WindowLine> lines;
  for (const SaveAsScript::Verb& verb : SaveAsScript::Verbs()) {
    // A verb that takes an argument has no upper limit, so a text of several words gets through; a
    // verb with 0 arguments allows none.
    lines.push_back({verb.word, verb.arguments, verb.arguments ? kAnyNumber : 0,
                     [](const ScriptLine& line) { return SaveAsScript::CheckLine(line.words.front(), line.Rest(1)); },
                     [](Player&, forms::Form& form, const ScriptLine& line) {
                       // Unlike the lines made by Acting, these hand PlayLine's string back to the
                       // player.
                       return SaveAsScript::PlayLine(static_cast<frmSaveAs&>(form), line.words.front(), line.Rest(1));
                     }});
  }
  return lines;
}

}  // namespace

void Register() {
  // Each name decides which form type its table is played on, and the casts in the tables rely on
  // that pairing.
  session_player::RegisterWindowLines("frmThemeTinctoria", WindowLines());
  session_player::RegisterWindowLines("frmSaveAs", SaveAsLines());
}

}  // namespace ThemeTinctoriaScript
