/*
 * Turns script lines into clicks, drags and typing on the image window and on the web dialog it
 * opens. Each line is a table entry with a verb, its argument limits, an optional check of the
 * words and an action; Register hands one table per form to the session player. Lines that lead to
 * a file dialog prepare the answer first and click the button afterwards, because the dialog comes
 * up during the click. Checks and actions report a problem as text, and an empty string means
 * success.
 */
#include "window_scripts/ImageTinctoriaScript.h"

#include <charconv>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "forms/headless_toolkit.h"
#include "image_editor/frmImageTinctoria.h"
#include "session_player/player.h"
#include "session_player/window_lines.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/WebOpenScript.h"
#include "web_dialog/frmWebOpen.h"
#include "win/paths.h"
#include "window_scripts/SliderLines.h"

namespace ImageTinctoriaScript {
namespace {

using session_player::kAnyNumber;
using session_player::Player;
using session_player::ScriptLine;
using session_player::WindowLine;

// The number has to fill the word: "-120" passes, while "12x", "+5", an empty word and a value too
// large for int fail. A failed word can still change `value`, as "12x" leaves 12 in it.
bool IsWholeNumber(const std::string& word, int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// Names the first word from `first` on that is no whole number; empty when there is none, also
// when no words are left.
std::string NumbersAfter(const ScriptLine& line, std::size_t first) {
  int value = 0;
  for (std::size_t i = first; i < line.words.size(); ++i)
    if (!IsWholeNumber(line.words[i], value)) return "\"" + line.words[i] + "\" is not a whole number";
  return {};
}

// Drops the result of the parse, so it counts on the line's check having accepted the word before.
int NumberAt(const ScriptLine& line, std::size_t index) {
  int value = 0;
  IsWholeNumber(line.words[index], value);
  return value;
}

// Null both when no FrontPage is set and when it has no web open; the lines below use it to tell
// which dialog the Open button will bring up.
com::ComPtr<fp::Web> ActiveWeb() { return modFPOLE::g_FPApp ? modFPOLE::g_FPApp->ActiveWeb() : nullptr; }

// A path of the disk (a Windows path, or a native one from "/") rather than an address of the
// web or a path inside it.
bool IsDiskPath(const std::string& target) {
  // "/home/a.jpg", "images\a.jpg" and "C:a.jpg" count as disk paths; "images/a.jpg" goes to the
  // web's tree and list.
  return target.starts_with('/') || target.find('\\') != std::string::npos || (target.size() >= 2 && target[1] == ':');
}

// What a person picks in the standard dialog: a Windows path; native paths enter as Z:\....
std::string DiskPathOf(const std::string& target) { return win::WindowsPathFromOutside(target); }

// Answers the web dialog the line brings up as a person would: a web address is picked in
// the tree and the list, a disk path through the Explorer button and the standard dialog.
void AnswerWebDialog(Player& player, const std::string& target) {
  // `target` is captured by copy because the player calls this later, once the window is up and
  // this function has returned.
  player.PlayNextWindow([target](forms::Form& form) -> std::string {
    auto* dialog = dynamic_cast<frmWebOpen*>(&form);
    if (!dialog) return "the window that came up is not the web dialog";
    if (!IsDiskPath(target)) return WebOpenScript::PickAddress(*dialog, target);
    const std::string problem = WebOpenScript::UseExplorer(*dialog, DiskPathOf(target));
    // Back in the web dialog (No to replacing the file): the person gives up and cancels it.
    if (problem.empty() && dialog->IsLoaded() && dialog->Visible()) return WebOpenScript::PressCancel(*dialog);
    return problem;
  });
}

// Any other name gives the hue slider, so callers pass names that are already known to be sliders.
forms::Slider& SliderNamed(frmImageTinctoria& window, const std::string& name) {
  if (name == "brightness") return window.slBrightness;
  if (name == "saturation") return window.slSaturation;
  return window.slHue;
}

const char* KindName(std::int32_t kind) { return kind == kSourceWeb ? "web" : kind == kSourceDisk ? "disk" : "none"; }

// The size is printed only when the document has a working file and the box holds a picture, for
// example "240x160"; otherwise it says "none".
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

// A line that acts on the open window; played after the window closed, it is a wrong line.
WindowLine Acting(std::string verb, std::size_t minArguments, std::size_t maxArguments,
                  std::function<std::string(const ScriptLine&)> check,
                  std::function<void(Player&, frmImageTinctoria&, const ScriptLine&)> act) {
  // The cast to frmImageTinctoria is unchecked and holds because these lines are registered under
  // that form's name. The wrapper supplies the empty "no problem" result, so the actions can
  // return nothing.
  return {std::move(verb), minArguments, maxArguments, std::move(check),
          [act = std::move(act)](Player& player, forms::Form& form, const ScriptLine& line) {
            if (!form.IsLoaded()) Player::Refuse(line, "the window is closed");
            act(player, static_cast<frmImageTinctoria&>(form), line);
            return std::string();
          }};
}

std::vector<WindowLine> WindowLines() {
  std::vector<WindowLine> lines;
  // Any number of words is allowed so that a path may contain blanks; Rest(1) takes everything
  // after the verb. An answer prepared for the wrong dialog would not fit the one that opens,
  // hence the test for a web.
  lines.push_back(
      Acting("open-disk", 1, kAnyNumber, {}, [](Player& player, frmImageTinctoria& window, const ScriptLine& line) {
        const std::string path = line.Rest(1);
        if (ActiveWeb())
          AnswerWebDialog(player, path);
        else
          player.Toolkit().AnswerFileDialog(DiskPathOf(path));
        window.btnOpen.UserClick();
      }));
  // Refused before anything is prepared or clicked, since without a web the Open button brings up
  // the standard dialog, which cannot take a web address.
  lines.push_back(
      Acting("open-web", 1, kAnyNumber, {}, [](Player& player, frmImageTinctoria& window, const ScriptLine& line) {
        if (!ActiveWeb()) Player::Refuse(line, "no web is open (--web FOLDER)");
        AnswerWebDialog(player, line.Rest(1));
        window.btnOpen.UserClick();
      }));
  using Button = forms::CommandButton frmImageTinctoria::*;
  // Pointers to members let one loop make the plain button lines; the window itself is supplied
  // when the line is played.
  for (const auto& [verb, button] : {std::pair<const char*, Button>{"open", &frmImageTinctoria::btnOpen},
                                     {"save", &frmImageTinctoria::btnSave},
                                     {"reset", &frmImageTinctoria::btnReset},
                                     {"about", &frmImageTinctoria::btnAbout},
                                     {"help", &frmImageTinctoria::btnHelp},
                                     {"close", &frmImageTinctoria::btnCancel}}) {
    // The init capture copies the member pointer into the action, which is kept in the table after
    // the loop's bindings are gone.
    lines.push_back(Acting(verb, 0, 0, {}, [button = button](Player&, frmImageTinctoria& window, const ScriptLine&) {
      (window.*button).UserClick();
    }));
  }
  // The verb is itself the slider's name, so "hue 120" has the slider in word 0 and the number in
  // word 1. The final true lets go of the thumb.
  for (const char* name : {"brightness", "saturation", "hue"}) {
    lines.push_back(Acting(
        name, 1, 1, [](const ScriptLine& line) { return SliderLines::CheckSliderValue(line.words[0], line.words[1]); },
        [](Player&, frmImageTinctoria& window, const ScriptLine& line) {
          SliderLines::DragSlider(SliderNamed(window, line.words[0]), NumberAt(line, 1), true);
        }));
  }
  // Here the verb comes first, which moves the slider to word 1 and the number to word 2. The
  // slider's name is tested before its value, as the range depends on the slider.
  lines.push_back(Acting(
      "drag", 2, 2,
      [](const ScriptLine& line) {
        return SliderLines::IsSlider(line.words[1]) ? SliderLines::CheckSliderValue(line.words[1], line.words[2])
                                                    : "\"drag\" takes brightness, saturation or hue";
      },
      [](Player&, frmImageTinctoria& window, const ScriptLine& line) {
        SliderLines::DragSlider(SliderNamed(window, line.words[1]), NumberAt(line, 2), false);
      }));
  // Selecting the old text first makes the typed number replace it instead of joining it. The
  // check asks for a whole number but sets no range.
  lines.push_back(Acting(
      "quality", 1, 1, [](const ScriptLine& line) { return NumbersAfter(line, 1); },
      [](Player&, frmImageTinctoria& window, const ScriptLine& line) {
        window.txtQF.UserSelectAll();
        window.txtQF.UserType(line.words[1]);
      }));
  // The dialog follows the image's source, not whether a web is open: a disk image is saved
  // through the standard dialog even with a web open.
  lines.push_back(
      Acting("save-as", 1, kAnyNumber, {}, [](Player& player, frmImageTinctoria& window, const ScriptLine& line) {
        const std::string target = line.Rest(1);
        if (window.Document().SourceKind == kSourceWeb)
          AnswerWebDialog(player, target);
        else
          player.Toolkit().AnswerFileDialog(DiskPathOf(target));
        window.btnSaveAs.UserClick();
      }));
  // The state is printed whether or not the window is open.
  lines.push_back({"state", 0, 0, {}, [](Player& player, forms::Form& form, const ScriptLine&) {
                     PrintState(player.Out(), static_cast<frmImageTinctoria&>(form));
                     return std::string();
                   }});
  return lines;
}

// The minimum is 0 even for verbs that take text, so a missing text reaches CheckLine. The lambdas
// read the verb back from the line and therefore capture nothing from the loop.
std::vector<WindowLine> WebDialogLines() {
  std::vector<WindowLine> lines;
  for (const WebOpenScript::Verb& verb : WebOpenScript::Verbs()) {
    lines.push_back({verb.word, 0, verb.takesText ? kAnyNumber : 0,
                     [](const ScriptLine& line) { return WebOpenScript::CheckLine(line.words.front(), line.Rest(1)); },
                     [](Player&, forms::Form& form, const ScriptLine& line) {
                       return WebOpenScript::PlayLine(static_cast<frmWebOpen&>(form), line.words.front(), line.Rest(1));
                     }});
  }
  return lines;
}

}  // namespace

// The form names decide which window receives which table, and the casts in the actions rely on
// that pairing.
void Register() {
  session_player::RegisterWindowLines("frmImageTinctoria", WindowLines());
  session_player::RegisterWindowLines("frmWebOpen", WebDialogLines());
}

}  // namespace ImageTinctoriaScript
