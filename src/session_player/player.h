#pragma once
// The session player: plays a script (script.h) against a window without a screen, as a person
// would, and prints every message box and modal window that comes up, with the answer given.
//
// A tool's player (the theme editor's `tinctoria theme edit --script`, the image editor's, the
// host's) makes a Player (which installs its headless toolkit for as long as it lives), then its
// window, plays the window's registered lines as its actions (adding any of its own) and calls
// Play:
//
//   session_player::Player player(std::cout, std::cerr);
//   frmSomething window;
//   SomethingScript::Register();  // the window's lines, window_lines.h
//   player.ActOn(window);
//   player.AddAction({"elements", 1, kAnyNumber, {}, [&](const ScriptLine& line) { ... }});
//   return player.Play(lines, [&] { window.Show(); }, [&] { window.UserClose(); });
//
// Play first checks every line: a line that is neither a registered action with an allowed
// number of words (and accepted by the action's own check) nor a dialog line below ends the run
// with kBadScript, naming its number, before anything runs. Then it runs `start`, each action line
// in turn, and `finish`. While any of them runs, each message box and modal window that comes up
// takes the lines that follow, until it closes:
//   answer ok|cancel|yes|no|abort|retry|ignore   presses that button of a message box
//   ok              presses the window's OK (or Close) button
//   ok dont-show    ticks its "Don't show this message again" box first
//   quality N       types N into its text box and presses OK
//   close-frame     closes it by its frame
// and the lines a window takes for itself, registered for it (window_lines.h), such as the web
// dialog's: wherever they stand they are dialog lines, played on the window that is up, which must
// be theirs. A tool's main window, which its player shows and closes itself, has its registered
// lines played as actions instead (ActOn); the same window opened modally (from a host's menu)
// takes them as the lines that follow whatever opened it, until it closes. A line whose
// word is both a dialog line's and an action's is the dialog's while a box or window is up, and
// the action's otherwise; where a window's own line has the verb of a dialog line above, it wins
// on its own window. An action that answers a standard file dialog itself queues the answer
// on Toolkit() before it acts; an answer the dialog did not take ends the run with kUnanswered.
// A box or window that comes up with no such line for it, or such a line when nothing is up (or
// for a box it does not fit), ends the run with kUnanswered, naming it; so does whatever the
// forms layer finds unforeseen (forms::FailUnexpected: a click on a disabled control, ...). An
// action that finds the script wrong (a row already ticked, a name not listed) calls Refuse
// (kBadScript with the line number); one whose work fails calls Fail (kFailed). The run is ended by
// an exception that is no std::exception, so that no handler of a window catches it; Play says
// why on `errors` and returns the status.
//
// Printed on `out`, as each comes up:
//   message box "Theme Tinctoria" critical        window "JPEG Quality Factor" (frmJPEGQF)
//     | <each line of the prompt>                   | <labels; [text] of text boxes; [x] check boxes>
//     buttons: OK                                   buttons: OK
//     answer: ok                                    answer: quality 80
// and, for the help viewer, which a played window does not start, the help file it would show:
//   help "C:\Program Files\Tinctoria\tinctoria.hlp"

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "session_player/script.h"
#include "session_player/window_lines.h"

namespace forms {
class Form;
class HeadlessToolkit;
struct MessageBoxRequest;
}  // namespace forms

namespace session_player {

// Exit statuses of a played session.
inline constexpr int kPlayed = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadScript = 2;
inline constexpr int kUnanswered = 3;

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

struct Action {
  std::string verb;
  std::size_t minArguments = 0;  // words after the verb
  std::size_t maxArguments = 0;  // kAnyNumber: no limit
  // Optional: what is wrong with the line's arguments, "" when nothing.
  std::function<std::string(const ScriptLine&)> check;
  std::function<void(const ScriptLine&)> run;
};

class Player {
 public:
  Player(std::ostream& out, std::ostream& errors);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  void AddAction(Action action);
  // The lines registered for the window's form become actions played on `window` (for as long as
  // the player lives), and stop being dialog lines.
  void ActOn(forms::Form& window);
  // A line every modal window takes while it is up, and that no window has registered (the
  // host's "screenshot" of itself with the window that is up).
  void AddLineForEveryWindow(WindowLine line);
  // Has the next modal window played by `play` instead of by the lines that follow, for an
  // action that stands for a whole exchange with it (the image player's "open-web ADDRESS").
  // `play` says what stood in its way ("" when done: the window must then be closed); a window
  // that does not come up before the action ends is an answer for nothing.
  void PlayNextWindow(std::function<std::string(forms::Form&)> play);
  // For a caller whose answers do not depend on the order things come up in (a batch verb): a
  // message box or modal window the script has no line for is asked `answer` with the box's prompt
  // or the window's form name, which gives the dialog line to play, or "" to leave it unanswered:
  // the run ends with kUnanswered, and the caller, which knows what its answers stand for, says
  // what it left unanswered.
  // A box with an OK button alone asks nothing and is answered OK here: a notice (the information
  // icon, or none) has its text written on `errors` and the run goes on; a failure's report (the
  // critical or exclamation icon) lets the window finish its own handling of it, then ends the run
  // with kFailed and the report's text: when the line being played is done, or at once when the
  // window asks anything more.
  void AnswerUnscripted(std::function<std::string(const std::string& asked)> answer);
  // The toolkit the windows run on while the player lives (its screen can be set).
  forms::HeadlessToolkit& Toolkit();
  std::ostream& Out() { return m_out; }

  int Play(const std::vector<ScriptLine>& lines, const std::function<void()>& start,
           const std::function<void()>& finish);

  // End the run from inside an action.
  [[noreturn]] static void Refuse(const ScriptLine& line, const std::string& problem);
  // For an action that stands for a caller's argument, not for a line anyone wrote.
  [[noreturn]] static void Refuse(const std::string& problem);
  [[noreturn]] static void Fail(const std::string& problem);

  // Copies every diagnostic log line to standard error as it is written, whatever the logging
  // mode, for as long as the player lives.
  void CopyLogToStandardError();

 private:
  class ScriptedToolkit;
  friend class ScriptedToolkit;

  // The next line when it is a dialog line; nothing (and the line stays) otherwise.
  const ScriptLine* TakeDialogLine();
  // Answers a box with an OK button alone in an AnswerUnscripted run.
  int TakeReport(const forms::MessageBoxRequest& request);
  void StopIfFailed() const;
  // The AnswerUnscripted line for what was asked; nullptr when there is none.
  const ScriptLine* UnscriptedLine(const std::string& asked);
  const Action* Find(const std::string& verb) const;
  // The registered lines of that verb that are dialog lines: the form's (when given), or those of
  // any form that is not acted on.
  std::vector<const WindowLine*> OwnLines(const std::string& verb, const forms::Form* form) const;
  bool IsDialogLine(const ScriptLine& line) const;
  // Plays a dialog line on the modal window that is up; what stood in its way.
  std::string PlayOnWindow(forms::Form& form, const ScriptLine& line);
  // Ends the run when the line left a window or a file dialog answer for nothing.
  void CheckNothingLeftBy(const ScriptLine& line);
  std::string Check(const ScriptLine& line) const;

  std::ostream& m_out;
  std::ostream& m_errors;
  std::vector<Action> m_actions;
  std::set<std::string> m_actedOn;  // form names
  std::vector<WindowLine> m_everyWindowLines;
  std::function<std::string(forms::Form&)> m_nextWindow;
  std::function<std::string(const std::string&)> m_unscripted;
  // Kept for as long as the player lives: a window's answer may bring up another box.
  std::list<ScriptLine> m_unscriptedLines;
  std::string m_failure;                  // the text of the failures reported in this run
  const ScriptLine* m_running = nullptr;  // the action line being played
  std::unique_ptr<ScriptedToolkit> m_toolkit;
  const std::vector<ScriptLine>* m_lines = nullptr;
  std::size_t m_next = 0;
  bool m_copiesLog = false;
};

}  // namespace session_player
