/*
 * Turns script lines into the clicks, drags and typing a person would do in the image window.
 * AddImageActions hands the player one entry for each action: its word, the fewest and most words
 * that may follow, a check where the words need one (an empty string means they are good), and the
 * action itself. The actions keep references to the player and the window, so both must stay alive
 * while lines are played. Where a click brings up a dialog, its answer is queued before the click.
 * AddWebDialogLines does the same for lines addressed to the web dialog itself.
 */
#include "image_player.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "forms/headless_toolkit.h"
#include "slider_lines.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/WebOpenScript.h"
#include "web_dialog/frmWebOpen.h"
#include "win/paths.h"

namespace tinctoria_cli {
namespace {

using session_player::Player;
using session_player::ScriptLine;

// The whole word must be the number: for "12x" the parse stops at the x and the word is refused,
// though `value` is then already 12. A minus sign is accepted; a plus sign, a blank or a number
// too large for an int is not.
bool IsWholeNumber(const std::string& word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The actions go straight on to the window's controls after this call, so they rely on Refuse not
// coming back.
void RequireOpen(const frmImageTinctoria& window, const ScriptLine& line) {
  if (!window.IsLoaded()) Player::Refuse(line, "the window is closed");
}

// Has the shape of a check: empty when every word from `first` on is a whole number, otherwise the
// complaint about the first that is not.
std::string NumbersAfter(const ScriptLine& line, std::size_t first) {
  int value = 0;
  for (std::size_t i = first; i < line.words.size(); ++i)
    if (!IsWholeNumber(line.words[i], value)) return "\"" + line.words[i] + "\" is not a whole number";
  return {};
}

// The parse result is ignored because the action's check has seen the word before. `value` starts
// at 0, which is what a word without a leading number would give.
int NumberAt(const ScriptLine& line, std::size_t index) {
  int value = 0;
  IsWholeNumber(line.words[index], value);
  return value;
}

// Null both when no FrontPage is set and when it has no web open; callers treat the two alike.
com::ComPtr<fp::Web> ActiveWeb() { return modFPOLE::g_FPApp ? modFPOLE::g_FPApp->ActiveWeb() : nullptr; }

// A path of the disk (a Windows path, or a native one from "/") rather than an address of the
// web or a path inside it.
bool IsDiskPath(const std::string& target) {
  return target.starts_with('/') || target.find('\\') != std::string::npos || (target.size() >= 2 && target[1] == ':');
}

// What a person picks in the standard dialog: a Windows path; native paths enter as Z:\....
std::string DiskPathOf(const std::string& target) { return win::WindowsPathFromOutside(target); }

// Answers the web dialog the action brings up as a person would: a web address is picked in
// the tree and the list, a disk path through the Explorer button and the standard dialog.
void AnswerWebDialog(Player& player, const std::string& target) {
  // Only queues the answer, so it must come before the click that opens the dialog. The target is
  // captured by value because the answer runs after this function has returned. A text returned
  // from it is the complaint, as when a different window came up.
  player.PlayNextWindow([target](forms::Form& form) -> std::string {
    auto* dialog = dynamic_cast<frmWebOpen*>(&form);
    if (!dialog) return "the window that came up is not the web dialog";
    return IsDiskPath(target) ? WebOpenScript::UseExplorer(*dialog, DiskPathOf(target))
                              : WebOpenScript::PickAddress(*dialog, target);
  });
}

// Null for an unknown name, which the callers dereference without a test: a name must come from
// the fixed list in AddImageActions or have passed IsSlider.
forms::Slider* SliderNamed(frmImageTinctoria& window, const std::string& name) {
  if (name == "brightness") return &window.slBrightness;
  if (name == "saturation") return &window.slSaturation;
  if (name == "hue") return &window.slHue;
  return nullptr;
}

const char* KindName(std::int32_t kind) { return kind == kSourceWeb ? "web" : kind == kSourceDisk ? "disk" : "none"; }

// The size is printed only when the document has a working file as well as a picture; a picture
// left in the control without one still reads "none".
void PrintState(std::ostream& out, const frmImageTinctoria& window) {
  const ImageDocument& document = window.Document();
  const forms::StdPicture& picture = window.picImage.Picture();
  out << "state\n  caption: " << window.Caption() << "\n  source: " << KindName(document.SourceKind)
      << "\n  target: " << document.TargetPath << "\n  changes: " << document.ChangeCount << "\n  picture: "
      << (document.WorkingFile.empty() || !picture
              ? std::string("none")
              : std::to_string(picture->width) + "x" + std::to_string(picture->height))
      << std::endl;
}

}  // namespace

// In each line, words[0] is the action's own word and the arguments start at 1, which is why the
// lambdas read Rest(1) and words[1].
void AddImageActions(Player& player, frmImageTinctoria& window) {
  player.AddAction({"open-disk", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      const std::string path = line.Rest(1);
                      // An open web decides which dialog the Open button leads to, so the answer
                      // has to go to that same one.
                      if (ActiveWeb())
                        AnswerWebDialog(player, path);
                      else
                        player.Toolkit().AnswerFileDialog(DiskPathOf(path));
                      window.btnOpen.UserClick();
                    }});
  player.AddAction({"open-web", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      // Refused before anything is queued, so no answer is left waiting for a
                      // dialog that will not come.
                      if (!ActiveWeb()) Player::Refuse(line, "no web is open (--web FOLDER)");
                      AnswerWebDialog(player, line.Rest(1));
                      window.btnOpen.UserClick();
                    }});
  for (const auto& [verb, button] : {std::pair{"open", &window.btnOpen},
                                     {"save", &window.btnSave},
                                     {"reset", &window.btnReset},
                                     {"about", &window.btnAbout},
                                     {"close", &window.btnCancel}}) {
    // `button` is copied into the lambda as a pointer to the window's member, since the loop's own
    // variable is gone by the time the action runs.
    player.AddAction({verb, 0, 0, {}, [&window, button = button](const ScriptLine& line) {
                        RequireOpen(window, line);
                        button->UserClick();
                      }});
  }
  for (const char* name : {"brightness", "saturation", "hue"}) {
    // The action's word is the slider's name here, so "hue 40" has the name in words[0] and the
    // value in words[1]. The final `true` lets the slider go.
    player.AddAction({name, 1, 1, [](const ScriptLine& line) { return CheckSliderValue(line.words[0], line.words[1]); },
                      [&window](const ScriptLine& line) {
                        RequireOpen(window, line);
                        DragSlider(*SliderNamed(window, line.words[0]), NumberAt(line, 1), true);
                      }});
  }
  player.AddAction({"drag", 2, 2,
                    [](const ScriptLine& line) {
                      // One word further along than in the plain slider lines: "drag hue 40" has
                      // the name in words[1] and the value in words[2]. The name is tested first,
                      // as SliderNamed needs.
                      return IsSlider(line.words[1]) ? CheckSliderValue(line.words[1], line.words[2])
                                                     : "\"drag\" takes brightness, saturation or hue";
                    },
                    [&window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      DragSlider(*SliderNamed(window, line.words[1]), NumberAt(line, 2), false);
                    }});
  player.AddAction({"quality", 1, 1, [](const ScriptLine& line) { return NumbersAfter(line, 1); },
                    [&window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      // Selecting everything first makes the typed number replace the old one
                      // rather than join it.
                      window.txtQF.UserSelectAll();
                      window.txtQF.UserType(line.words[1]);
                    }});
  player.AddAction({"save-as", 1, session_player::kAnyNumber, {}, [&player, &window](const ScriptLine& line) {
                      RequireOpen(window, line);
                      const std::string target = line.Rest(1);
                      // Unlike opening, this goes by where the current image came from, not by
                      // whether a web is open: a disk image is answered in the file dialog even
                      // with a web open.
                      if (window.Document().SourceKind == kSourceWeb)
                        AnswerWebDialog(player, target);
                      else
                        player.Toolkit().AnswerFileDialog(DiskPathOf(target));
                      window.btnSaveAs.UserClick();
                    }});
  // No RequireOpen here, so a script can still print the state after the window has closed.
  player.AddAction({"state", 0, 0, {}, [&player, &window](const ScriptLine&) { PrintState(player.Out(), window); }});
}

void AddWebDialogLines(Player& player) {
  for (const WebOpenScript::Verb& verb : WebOpenScript::Verbs()) {
    // The least number of words is 0 even for a verb that takes text, so a missing text is left
    // for CheckLine to judge.
    player.AddWindowAction(
        {"frmWebOpen", verb.word, 0, verb.takesText ? session_player::kAnyNumber : 0,
         [](const ScriptLine& line) { return WebOpenScript::CheckLine(line.words.front(), line.Rest(1)); },
         [](forms::Form& form, const ScriptLine& line) {
           // The static_cast rests on the name "frmWebOpen" given above, which ties these lines to
           // that type of form.
           return WebOpenScript::PlayLine(static_cast<frmWebOpen&>(form), line.words.front(), line.Rest(1));
         }});
  }
}

}  // namespace tinctoria_cli
