/*
 * Plays and prints the dialogs of a session: it checks the words of dialog lines, maps an answer
 * to a button the message box offers, works a modal form through its shown controls, and writes
 * boxes, windows and help requests as text. Nothing is kept between calls, and problems come back
 * as text. Every line passed in needs at least one word, and AnswerOf and PlayWindowLine count on
 * words of the shape CheckDialogLine accepts.
 */
#include "session_player/dialogs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <vector>

#include "forms/forms.h"

namespace session_player {
namespace {

struct ButtonName {
  int result;
  const char* word;     // in an answer line
  const char* caption;  // as printed
};
// This table decides which words CheckDialogLine accepts, which result AnswerOf gives and which
// caption PrintMessageBox shows. The error text in CheckDialogLine lists the words by hand, so a
// new row needs a change there too.
constexpr std::array<ButtonName, 7> kButtons = {{{forms::vbOK, "ok", "OK"},
                                                 {forms::vbCancel, "cancel", "Cancel"},
                                                 {forms::vbAbort, "abort", "Abort"},
                                                 {forms::vbRetry, "retry", "Retry"},
                                                 {forms::vbIgnore, "ignore", "Ignore"},
                                                 {forms::vbYes, "yes", "Yes"},
                                                 {forms::vbNo, "no", "No"}}};

// An icon without a name here gives "", and PrintMessageBox then prints nothing after the title.
const char* IconName(int icon) {
  switch (icon) {
    case forms::vbCritical:
      return "critical";
    case forms::vbQuestion:
      return "question";
    case forms::vbExclamation:
      return "exclamation";
    case forms::vbInformation:
      return "information";
    default:
      return "";
  }
}

// Each line of a text, CR LF or LF separated, behind the printed margin.
void PrintText(std::ostream& out, std::string_view text) {
  // Every pass prints one line, so an empty text still gives one bare margin, and "a\n" gives "a"
  // followed by an empty line.
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out << "  | " << line << "\n";
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// Drops an '&' and keeps the character after it, whatever it is: "&OK" gives "OK" and "A && B"
// gives "A & B". An '&' at the very end has nothing to mark and is kept.
std::string WithoutAccelerator(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// What a person sees of a control: itself and every container up to the form shown.
bool Shown(const forms::Control& control) {
  for (const forms::Control* c = &control; c; c = c->Container())
    if (!c->Visible()) return false;
  return true;
}

// The shown controls of one kind, in the order of Controls(). C must be the class that goes with
// `kind`, because the cast is guarded by Kind() alone. The pointers are borrowed from the form.
template <class C>
std::vector<C*> ShownControls(const forms::Form& form, forms::ControlKind kind) {
  std::vector<C*> found;
  for (forms::Control* control : form.Controls())
    if (control->Kind() == kind && Shown(*control)) found.push_back(static_cast<C*>(control));
  return found;
}

// Looks at the raw caption, accelerator included, so an '&' ahead of these words keeps a box from
// matching.
bool IsDontShowBox(const forms::CheckBox& box) { return box.Caption().starts_with("Don't show"); }

// The first shown button captioned OK or Close wins; only when there is none does a shown Default
// button serve. The click may run the window's own code and close it, so the form is not used
// afterwards.
std::string PressOk(forms::Form& form) {
  forms::CommandButton* chosen = nullptr;
  for (forms::CommandButton* button : ShownControls<forms::CommandButton>(form, forms::ControlKind::CommandButton)) {
    const std::string caption = WithoutAccelerator(button->Caption());
    if (caption == "OK" || caption == "Close") chosen = chosen ? chosen : button;
  }
  if (!chosen) {
    for (forms::CommandButton* button : ShownControls<forms::CommandButton>(form, forms::ControlKind::CommandButton))
      if (button->Default()) chosen = button;
  }
  if (!chosen) return "the window has no OK button";
  chosen->UserClick();
  return {};
}

// The whole word must be a non-negative int: "80" passes, while "80%" leaves a character over,
// "-1" is negative and "99999999999" does not fit. No upper limit is applied here.
bool IsQualityNumber(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size() && value >= 0;
}

}  // namespace

bool IsDialogLine(const ScriptLine& line) {
  const std::string& verb = line.words.front();
  return verb == "answer" || verb == "ok" || verb == "quality" || verb == "close-frame";
}

std::string CheckDialogLine(const ScriptLine& line) {
  const std::string& verb = line.words.front();
  const std::size_t arguments = line.words.size() - 1;
  if (verb == "answer") {
    const bool known = arguments == 1 && std::any_of(kButtons.begin(), kButtons.end(), [&](const ButtonName& button) {
                         return line.words[1] == button.word;
                       });
    return known ? "" : "\"answer\" takes one of ok, cancel, yes, no, abort, retry, ignore";
  }
  if (verb == "ok")
    return arguments == 0 || (arguments == 1 && line.words[1] == "dont-show") ? ""
                                                                              : "\"ok\" takes nothing or \"dont-show\"";
  if (verb == "quality")
    return arguments == 1 && IsQualityNumber(line.words[1]) ? "" : "\"quality\" takes a whole number";
  // Only "close-frame" is left, provided that IsDialogLine accepted the line; any other verb would
  // get this message.
  return arguments == 0 ? "" : "\"close-frame\" takes nothing";
}

// The word must name a button and the box must offer it: "answer yes" to a box with only OK gives
// 0, which the caller takes as a line that does not fit.
int AnswerOf(const ScriptLine& line, const forms::MessageBoxRequest& request) {
  if (line.words.front() != "answer") return 0;
  const std::vector<int> offered = request.Results();
  for (const ButtonName& button : kButtons)
    if (line.words[1] == button.word && std::find(offered.begin(), offered.end(), button.result) != offered.end())
      return button.result;
  return 0;
}

std::string PlayWindowLine(forms::Form& form, const ScriptLine& line) {
  const std::string& verb = line.words.front();
  if (verb == "answer") return "a window is up, not a message box";
  if (verb == "close-frame") {
    form.UserClose();
    return {};
  }
  if (verb == "quality") {
    const std::vector<forms::TextBox*> boxes = ShownControls<forms::TextBox>(form, forms::ControlKind::TextBox);
    // With several text boxes it would be unclear which one takes the number, so exactly one must
    // be shown.
    if (boxes.size() != 1) return "the window has no single text box to type into";
    // Everything is selected first so that the number replaces the old text instead of being added
    // to it.
    boxes.front()->UserSelectAll();
    boxes.front()->UserType(line.words[1]);
    return PressOk(form);
  }
  // Only "ok" gets this far, and its one accepted argument is "dont-show", so counting the words
  // is enough.
  if (line.words.size() == 2) {
    const std::vector<forms::CheckBox*> boxes = ShownControls<forms::CheckBox>(form, forms::ControlKind::CheckBox);
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](forms::CheckBox* b) { return IsDontShowBox(*b); });
    if (box == boxes.end()) return "the window has no \"Don't show this message again\" box";
    // A box that is already checked is not clicked, as a click could clear it.
    if ((*box)->Value() != forms::vbChecked) (*box)->UserClick();
  }
  return PressOk(form);
}

void PrintMessageBox(std::ostream& out, const forms::MessageBoxRequest& request) {
  const std::string icon = IconName(request.icon);
  out << "message box \"" << request.title << "\"" << (icon.empty() ? "" : " " + icon) << "\n";
  PrintText(out, request.prompt);
  out << "  buttons:";
  const char* separator = " ";
  for (int result : request.Results()) {
    for (const ButtonName& button : kButtons)
      if (button.result == result) out << separator << button.caption;
    separator = ", ";
  }
  // Flushed before the caller looks for an answer, so that whoever reads the stream sees the
  // question first.
  out << std::endl;
}

void PrintHelp(std::ostream& out, const std::string& helpFile) { out << "help \"" << helpFile << "\"" << std::endl; }

// Labels, text boxes and check boxes are printed in the order of Controls(), while button captions
// are collected and printed together as the last line. Hidden controls and other kinds are passed
// over.
void PrintWindow(std::ostream& out, const forms::Form& form) {
  out << "window \"" << form.Caption() << "\" (" << form.Name() << ")\n";
  std::vector<std::string> buttons;
  for (const forms::Control* control : form.Controls()) {
    if (!Shown(*control)) continue;
    switch (control->Kind()) {
      case forms::ControlKind::Label:
        // An empty label would print a bare margin. An empty text box does appear, as "[]".
        if (!static_cast<const forms::Label*>(control)->Caption().empty())
          PrintText(out, WithoutAccelerator(static_cast<const forms::Label*>(control)->Caption()));
        break;
      case forms::ControlKind::TextBox:
        PrintText(out, "[" + static_cast<const forms::TextBox*>(control)->Text() + "]");
        break;
      case forms::ControlKind::CheckBox: {
        const auto* box = static_cast<const forms::CheckBox*>(control);
        const char* mark = box->Value() == forms::vbChecked  ? "[x] "
                           : box->Value() == forms::vbGrayed ? "[-] "
                                                             : "[ ] ";
        PrintText(out, mark + WithoutAccelerator(box->Caption()));
        break;
      }
      case forms::ControlKind::CommandButton:
        buttons.push_back(WithoutAccelerator(static_cast<const forms::CommandButton*>(control)->Caption()));
        break;
      default:
        break;
    }
  }
  out << "  buttons:";
  for (std::size_t i = 0; i < buttons.size(); ++i) out << (i ? ", " : " ") << buttons[i];
  out << std::endl;
}

}  // namespace session_player
