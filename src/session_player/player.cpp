/*
 * Plays a script against windows that have no screen. Play checks every line before it runs one,
 * then runs the action lines in order; a message box or modal window raised meanwhile calls into
 * ScriptedToolkit, which takes the dialog lines that follow. Both move the same position, m_next,
 * so nested windows use up lines in the order they appear. A problem met while playing is thrown
 * as a Stop, which Play turns into a message and a status. Actions and window lines must be
 * registered before Play, whose check depends on them.
 */
#include "session_player/player.h"

#include <iostream>
#include <sstream>
#include <utility>

#include "forms/forms.h"
#include "forms/headless_toolkit.h"
#include "session_player/dialogs.h"
#include "shared/diagnostic_log.h"

namespace session_player {
namespace {

// How a run ends early. Not a std::exception: the windows' handlers catch those as their own
// failures, and this must reach Play.
struct Stop {
  int status;
  // May be empty: Play then returns the status without printing a message.
  std::string reason;
};

// Installed as the forms library's unexpected handler while a Player lives, so that what it
// reports ends the run.
[[noreturn]] void StopUnforeseen(const std::string& reason) { throw Stop{kUnanswered, reason}; }

void WriteLogLineToStandardError(const std::string& message) { std::cerr << message << std::endl; }

std::string Quoted(const ScriptLine& line) {
  return "line " + std::to_string(line.number) + " (\"" + line.text + "\")";
}

std::string AnswersNothing(const ScriptLine& line) {
  return Quoted(line) + " answers nothing: no message box or window is up";
}

}  // namespace

// The headless toolkit whose user is the script: each message box and modal window takes its
// answers from the lines that follow the one being played.
class Player::ScriptedToolkit final : public forms::HeadlessToolkit {
 public:
  explicit ScriptedToolkit(Player& player) : m_player(player) {}

  // Answers are sought in order: the script's next dialog line, then the automatic OK of
  // TakeReport, then the unscripted answerer. A box that none of them answers ends the run.
  int ShowMessageBox(const forms::MessageBoxRequest& request) override {
    PrintMessageBox(m_player.m_out, request);
    const ScriptLine* line = m_player.TakeDialogLine();
    // A box whose only button is OK leaves nothing to choose, so it counts as a report and is not
    // put to the answerer.
    if (!line && m_player.m_unscripted && request.Results() == std::vector<int>{forms::vbOK})
      return m_player.TakeReport(request);
    if (!line) line = m_player.UnscriptedLine(request.prompt);
    if (!line)
      throw Stop{kUnanswered, Unanswered("message box \"" + request.title + "\": " + FirstLine(request.prompt))};
    const int answer = AnswerOf(*line, request);
    if (answer == 0) throw Stop{kUnanswered, Quoted(*line) + " does not fit the message box \"" + request.title + "\""};
    m_player.m_out << "  answer: " << line->Rest(1) << std::endl;
    return answer;
  }

  // No help viewer comes up without a screen: what it would show is printed, and the run goes on.
  void ShowHelp(const std::string& helpFile) override { PrintHelp(m_player.m_out, helpFile); }

  void RunModal(forms::Form& form) override {
    PrintWindow(m_player.m_out, form);
    form.RaisePaint();
    // The running action has announced this window through PlayNextWindow and works it itself, so
    // no script line is taken for it.
    if (m_player.m_nextWindow) {
      PlayByAction(form);
      return;
    }
    // One line need not close the window, so lines are taken until the form is unloaded or hidden.
    while (form.IsLoaded() && form.Visible()) {
      const ScriptLine* line = m_player.TakeDialogLine();
      if (!line) line = m_player.UnscriptedLine(form.Name());
      if (!line) throw Stop{kUnanswered, Unanswered("window \"" + form.Caption() + "\" (" + form.Name() + ")")};
      // The line is played as an action is: what it brings up is answered by the lines after it.
      const ScriptLine* outer = std::exchange(m_player.m_running, line);
      const std::string problem = m_player.PlayOnWindow(form, *line);
      if (!problem.empty()) throw Stop{kUnanswered, Quoted(*line) + ": " + problem};
      m_player.CheckNothingLeftBy(*line);
      // Back to the line that raised this window, so that later messages name the right one. A
      // Stop skips this step, and Play then clears m_running itself.
      m_player.m_running = outer;
      m_player.m_out << "  answer: " << line->text << std::endl;
    }
  }

 private:
  std::string Unanswered(const std::string& what) const {
    // The caller that answers what the script has no line for has said what it left unanswered.
    if (m_player.m_unscripted) return {};
    const std::vector<ScriptLine>& lines = *m_player.m_lines;
    const std::string next = m_player.m_next < lines.size() ? ", but " + Quoted(lines[m_player.m_next]) + " follows"
                                                            : " at the end of the script";
    return what + " came up with no line for it" + next;
  }

  // The window is the action's: its line is the one being played.
  void PlayByAction(forms::Form& form) {
    const std::function<std::string(forms::Form&)> play = std::move(m_player.m_nextWindow);
    // A moved-from std::function has no specified content, so it is cleared by hand. This happens
    // before `play` runs: a window raised from inside it is then answered by the script, not by
    // the same function.
    m_player.m_nextWindow = nullptr;
    const ScriptLine* line = m_player.m_running;
    const std::string by = line ? Quoted(*line) : std::string("the start");
    const std::string problem = play(form);
    if (!problem.empty()) throw Stop{kBadScript, by + ": " + problem};
    // Returning now would end the modal call with its window still up, so the run stops instead.
    if (form.IsLoaded() && form.Visible())
      throw Stop{kUnanswered, by + " left the window \"" + form.Caption() + "\" open"};
    m_player.m_out << "  answer: " << (line ? line->text : "") << std::endl;
  }

  // With no CR or LF in the text, find_first_of gives npos and the whole text is kept.
  static std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

  // The player owns this toolkit, so the reference stays good for as long as the toolkit is used.
  Player& m_player;
};

Player::Player(std::ostream& out, std::ostream& errors)
    : m_out(out), m_errors(errors), m_toolkit(std::make_unique<ScriptedToolkit>(*this)) {
  forms::SetUnexpectedHandler(&StopUnforeseen);
}

// The hooks are set through free functions, not per object, so they must not outlive the Player.
// The log tap is removed only if this Player set it.
Player::~Player() {
  forms::SetUnexpectedHandler(nullptr);
  if (m_copiesLog) modSharedCode::SetLogTap(nullptr);
}

void Player::AddAction(Action action) { m_actions.push_back(std::move(action)); }

// Turns the window's registered lines into actions of the script. Its name goes into m_actedOn so
// that OwnLines no longer counts these verbs as dialog lines; otherwise a message box could
// swallow the next action as its answer. The actions hold a reference to the window, which must
// still exist when they run.
void Player::ActOn(forms::Form& window) {
  m_actedOn.insert(window.Name());
  for (WindowLine& own : WindowLinesOf(window.Name())) {
    const auto run = std::move(own.run);
    m_actions.push_back({own.verb, own.minArguments, own.maxArguments, std::move(own.check),
                         [this, &window, run](const ScriptLine& line) {
                           const std::string problem = run(*this, window, line);
                           if (!problem.empty()) throw Stop{kUnanswered, Quoted(line) + ": " + problem};
                         }});
  }
}

// Good for one window: the next RunModal uses it up. If no window comes, CheckNothingLeftBy ends
// the run after the line.
void Player::PlayNextWindow(std::function<std::string(forms::Form&)> play) { m_nextWindow = std::move(play); }

void Player::AnswerUnscripted(std::function<std::string(const std::string& asked)> answer) {
  m_unscripted = std::move(answer);
}

// Critical and exclamation boxes are gathered in m_failure, one below the other; other reports go
// straight to the error stream. OK is returned either way, so the code that showed the box can
// finish, and the failure ends the run at the next StopIfFailed.
int Player::TakeReport(const forms::MessageBoxRequest& request) {
  std::string text = request.prompt;
  for (std::size_t crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", crlf))
    text.replace(crlf, 2, "\n");
  if (request.icon == forms::vbCritical || request.icon == forms::vbExclamation)
    m_failure += (m_failure.empty() ? "" : "\n") + text;
  else
    m_errors << "tinctoria: " << text << std::endl;
  m_out << "  answer: ok" << std::endl;
  return forms::vbOK;
}

void Player::StopIfFailed() const {
  if (!m_failure.empty()) throw Stop{kFailed, m_failure};
}

// Makes a script line from the answerer's text. The result is null without an answerer, for an
// empty text, and for anything but exactly one dialog line; the caller then ends the run.
const ScriptLine* Player::UnscriptedLine(const std::string& asked) {
  if (!m_unscripted) return nullptr;
  // What asks after a failure was reported is the failure's consequence, not a question.
  StopIfFailed();
  const std::string text = m_unscripted(asked);
  if (text.empty()) return nullptr;
  std::istringstream in(text);
  std::vector<ScriptLine> lines = ReadScript(in);
  if (lines.size() != 1 || !IsDialogLine(lines.front())) return nullptr;
  // RunModal holds this pointer while nested questions may add more lines, so the container must
  // not move its elements as it grows.
  return &m_unscriptedLines.emplace_back(std::move(lines.front()));
}

forms::HeadlessToolkit& Player::Toolkit() { return *m_toolkit; }

void Player::CopyLogToStandardError() {
  modSharedCode::SetLogTap(&WriteLogLineToStandardError);
  m_copiesLog = true;
}

// The first action added wins when two share a verb. The pointer leads into m_actions and should
// not be kept across an AddAction.
const Action* Player::Find(const std::string& verb) const {
  for (const Action& action : m_actions)
    if (action.verb == verb) return &action;
  return nullptr;
}

void Player::AddLineForEveryWindow(WindowLine line) { m_everyWindowLines.push_back(std::move(line)); }

// With a form, gives the lines that form takes; with null, those of any registered window that
// ActOn has not turned into actions. Lines meant for every window come last, so PlayOnWindow,
// which uses the front one, prefers the window's own.
std::vector<const WindowLine*> Player::OwnLines(const std::string& verb, const forms::Form* form) const {
  std::vector<const WindowLine*> lines;
  if (form) {
    if (const WindowLine* own = WindowLineOf(form->Name(), verb)) lines.push_back(own);
  } else {
    for (const RegisteredLine& registered : WindowLinesOfVerb(verb))
      if (!m_actedOn.contains(registered.formName)) lines.push_back(&registered.line);
  }
  for (const WindowLine& every : m_everyWindowLines)
    if (every.verb == verb) lines.push_back(&every);
  return lines;
}

bool Player::IsDialogLine(const ScriptLine& line) const {
  // The qualified name is needed: inside the class the plain one finds this method, which would
  // call itself.
  return session_player::IsDialogLine(line) || !OwnLines(line.words.front(), nullptr).empty();
}

namespace {

// Serves both Action and WindowLine. The verb is not counted: a minimum of 1 and a maximum of 2
// allow two or three words in all. The action's own check runs only once the count fits, so it can
// rely on it.
template <class A>
std::string CheckWords(const A& action, const ScriptLine& line) {
  const std::size_t arguments = line.words.size() - 1;
  if (arguments < action.minArguments || (action.maxArguments != kAnyNumber && arguments > action.maxArguments))
    return "wrong number of words for \"" + action.verb + "\"";
  return action.check ? action.check(line) : std::string();
}

}  // namespace

std::string Player::Check(const ScriptLine& line) const {
  const std::vector<const WindowLine*> own = OwnLines(line.words.front(), nullptr);
  // A tool may give a dialog word an action of its own (the image editor's "quality"): its rules hold.
  if (const Action* action = Find(line.words.front()); action && own.empty()) return CheckWords(*action, line);
  // The line is right when it is right for one of the windows that take it.
  std::string problem = session_player::IsDialogLine(line) ? CheckDialogLine(line) : std::string();
  if (session_player::IsDialogLine(line) && problem.empty()) return problem;
  // One window that accepts the line is enough. If none does, the first complaint is the one
  // reported.
  for (const WindowLine* candidate : own) {
    const std::string its = CheckWords(*candidate, line);
    if (its.empty()) return its;
    if (problem.empty()) problem = its;
  }
  if (!problem.empty()) return problem;
  const Action* action = Find(line.words.front());
  if (!action) return "unknown action \"" + line.words.front() + "\"";
  return CheckWords(*action, line);
}

// A window's own line goes before the general dialog lines, so a form can give a word such as "ok"
// its own meaning.
std::string Player::PlayOnWindow(forms::Form& form, const ScriptLine& line) {
  if (const std::vector<const WindowLine*> own = OwnLines(line.words.front(), &form); !own.empty())
    return own.front()->run(*this, form, line);
  if (session_player::IsDialogLine(line)) return PlayWindowLine(form, line);
  return "the window " + form.Name() + " takes no \"" + line.words.front() + "\"";
}

void Player::CheckNothingLeftBy(const ScriptLine& line) {
  // A leftover function would be applied to some later window that has nothing to do with this
  // line.
  if (m_nextWindow) {
    m_nextWindow = nullptr;
    throw Stop{kUnanswered, Quoted(line) + " plays a window that did not come up"};
  }
  // A file dialog answer the line queued for the toolkit and nothing took.
  if (!m_toolkit->TakeUnusedScript().empty())
    throw Stop{kUnanswered, Quoted(line) + " answers a file dialog that did not come up"};
}

// An action line is left in place for Play's loop, so a null result moves nothing. The same holds
// when no script is being played.
const ScriptLine* Player::TakeDialogLine() {
  if (!m_lines || m_next >= m_lines->size() || !IsDialogLine((*m_lines)[m_next])) return nullptr;
  return &(*m_lines)[m_next++];
}

int Player::Play(const std::vector<ScriptLine>& lines, const std::function<void()>& start,
                 const std::function<void()>& finish) {
  // The whole script is checked before `start` is called, so a mistake in the last line is
  // reported before anything has run.
  for (const ScriptLine& line : lines) {
    const std::string problem = Check(line);
    if (!problem.empty()) {
      m_errors << "tinctoria: " << Quoted(line) << ": " << problem << std::endl;
      return kBadScript;
    }
  }
  // The lines are borrowed, not copied; the pointer is reset on the returns below.
  m_lines = &lines;
  m_next = 0;
  m_failure.clear();
  try {
    if (start) start();
    StopIfFailed();
    // Dialog lines after the last action are for what the ending brings up.
    std::size_t end = lines.size();
    while (end > 0 && IsDialogLine(lines[end - 1]) && !Find(lines[end - 1].words.front())) --end;
    // The position also moves inside run(), as boxes take their answers. With an action, "answer
    // yes" and another action, the first run moves m_next from 1 to 2 and the loop goes on at the
    // third line.
    while (m_next < end) {
      const ScriptLine& line = lines[m_next++];
      // Check has already refused unknown verbs, so a line without an action here is a dialog line
      // that nothing asked for.
      if (!Find(line.words.front())) throw Stop{kUnanswered, AnswersNothing(line)};
      m_running = &line;
      Find(line.words.front())->run(line);
      m_running = nullptr;
      // The failure is looked at first: a window that did not come up may be its consequence.
      StopIfFailed();
      CheckNothingLeftBy(line);
    }
    if (finish) finish();
    StopIfFailed();
    if (m_next < lines.size()) throw Stop{kUnanswered, AnswersNothing(lines[m_next])};
  } catch (const Stop& stop) {
    m_nextWindow = nullptr;
    m_running = nullptr;
    // Flushed first so that the output stands before the reason when both streams go to the same
    // place.
    m_out.flush();
    if (!stop.reason.empty()) m_errors << "tinctoria: " << stop.reason << std::endl;
    m_lines = nullptr;
    return stop.status;
  }
  m_lines = nullptr;
  return kPlayed;
}

// Stop is local to this source, so code elsewhere ends a run through Refuse, for a script that is
// wrong, or Fail, for work that went wrong. None of them returns.
void Player::Refuse(const ScriptLine& line, const std::string& problem) {
  throw Stop{kBadScript, Quoted(line) + ": " + problem};
}

void Player::Refuse(const std::string& problem) { throw Stop{kBadScript, problem}; }

void Player::Fail(const std::string& problem) { throw Stop{kFailed, problem}; }

}  // namespace session_player
