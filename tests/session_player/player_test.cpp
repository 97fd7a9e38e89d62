/*
 * Plays short scripts through session_player::Player and checks the status, the printed transcript
 * and the error text. A script line is either an action, which runs code registered with the
 * player, or an answer to the message box or window that an action brought up. The fixture
 * registers a few actions that open such things and record what came back, so a test can compare
 * scripts with recorded results. Later tests add lines that belong to a window, actions that play
 * their own window, and a caller that answers where the script has no line.
 */
#include "session_player/player.h"

#include <gtest/gtest.h>

#include <sstream>

#include "forms/forms.h"
#include "forms/headless_toolkit.h"
#include "scoped_window_lines.h"
#include "session_player/window_lines.h"
#include "shared/diagnostic_log.h"

namespace {

using session_player::Action;
using session_player::Player;
using session_player::ScriptLine;

// A modal dialog as the windows have them: a text, a box for a number, the notice's check box.
class Dialog : public forms::Form {
 public:
  // The values set here are what a fresh dialog shows, so "75" and an empty check box in the
  // results mean that nothing was entered.
  Dialog() : Form("frmDialog") {
    SetCaption("A Dialog");
    SetBorderStyle(forms::vbFixedDialog);
    SetClientSize(3000, 2000);
    // The line break inside the caption must come out as two lines of the transcript.
    lblText.SetCaption("First line\r\nsecond line");
    txtNumber.SetText("75");
    chkDontShow.SetCaption("Don't show this message again");
    btnOK.SetCaption("&OK");
    // Hides without unloading, so that whoever showed the dialog can still read its controls after
    // Show returns.
    btnOK.OnClick = [this] { Hide(); };
  }
  // The transcript of the dialog lists them in this order: the text, the box in brackets, the
  // check box, then the buttons.
  forms::Label lblText{*this, "lblText"};
  forms::TextBox txtNumber{*this, "txtNumber"};
  forms::CheckBox chkDontShow{*this, "chkDontShow"};
  forms::CommandButton btnOK{*this, "btnOK"};
};

// Holds a player with four ready actions and the places where they leave their results. Status,
// output and errors of a run are then compared with m_answers, m_dialogs and m_counts to tell what
// really ran.
class PlayerTest : public testing::Test {
 protected:
  PlayerTest() {
    m_player.AddAction({"ask", 0, 0, {}, [this](const ScriptLine&) {
                          m_answers.push_back(
                              forms::MsgBox("Go on?\r\nReally?", forms::vbYesNoCancel | forms::vbQuestion, "Tool"));
                        }});
    // The controls are read after the modal Show has returned and before Unload, which would put
    // back the initial values. After close-frame the dialog is unloaded already, so the result is
    // "75" whatever was typed.
    m_player.AddAction({"dialog", 0, 0, {}, [this](const ScriptLine&) {
                          Dialog dialog;
                          dialog.Show(forms::vbModal);
                          m_dialogs.push_back(dialog.txtNumber.Text() + (dialog.chkDontShow.Value() ? " ticked" : ""));
                          dialog.Unload();
                        }});
    // The first function checks the line while the script is still being looked through, with an
    // empty text for no objection; the second does the work when the line's turn comes. A bad word
    // thus stops the run before its first action.
    m_player.AddAction({"count", 1, 1,
                        [](const ScriptLine& line) {
                          return line.words[1].find_first_not_of("0123456789") == std::string::npos ? ""
                                                                                                    : "not a number";
                        },
                        [this](const ScriptLine& line) {
                          // Refuse ends the run as a bad script and does not come back here, so
                          // "0" is not recorded. It serves what can be judged only while running,
                          // whereas Fail reports work that went wrong with a correct script.
                          if (line.words[1] == "0") Player::Refuse(line, "zero is not allowed here");
                          if (line.words[1] == "1") Player::Fail("the work failed");
                          m_counts.push_back(line.words[1]);
                        }});
    // A user could not press a disabled button, so the simulated click has to end the run instead
    // of being passed over.
    m_player.AddAction({"click-disabled", 0, 0, {}, [this](const ScriptLine&) {
                          m_form.Show();
                          m_button.SetEnabled(false);
                          m_button.UserClick();
                        }});
  }

  // Plays without anything at start or finish. The player and both streams are kept between calls,
  // so a test that plays several scripts clears m_errors before it looks for the next message.
  int Play(const std::string& script) {
    std::istringstream in(script);
    return m_player.Play(session_player::ReadScript(in), {}, {});
  }

  class Window : public forms::Form {
   public:
    Window() : Form("frmWindow") {}
  };

  // First, so that the lines a case registers are gone only after everything that plays them.
  test_support::ScopedWindowLines m_windowLines;
  std::ostringstream m_out;
  std::ostringstream m_errors;
  // Keeps writing to the two streams, which therefore have to be declared before it and outlive
  // it.
  Player m_player{m_out, m_errors};
  Window m_form;
  // Sits on m_form, which gives the name frmWindow.cmdGo in the message about the click.
  forms::CommandButton m_button{m_form, "cmdGo"};
  std::vector<int> m_answers;
  std::vector<std::string> m_dialogs;
  std::vector<std::string> m_counts;
};

// An answer belongs to the box that came up just before it, and the indentation of the second
// answer makes no difference. The transcript shows the box with its buttons and then the answer
// taken.
TEST_F(PlayerTest, AMessageBoxTakesTheAnswerLineThatFollowsAndIsPrintedWithIt) {
  EXPECT_EQ(Play("ask\nanswer no\nask\n  answer cancel\n"), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(m_answers, (std::vector<int>{forms::vbNo, forms::vbCancel}));
  EXPECT_EQ(m_out.str(),
            "message box \"Tool\" question\n  | Go on?\n  | Really?\n  buttons: Yes, No, Cancel\n  answer: no\n"
            "message box \"Tool\" question\n  | Go on?\n  | Really?\n  buttons: Yes, No, Cancel\n  answer: cancel\n");
  EXPECT_EQ(m_errors.str(), "");
}

// Help asks for nothing, so it uses up no answer: the "answer yes" goes to the box of the
// following action.
TEST_F(PlayerTest, HelpIsPrintedInsteadOfAViewerAndTheRunGoesOn) {
  m_player.AddAction(
      {"help", 0, 0, {}, [](const ScriptLine&) { forms::ShowHelpFile("C:\\Program Files\\Tool\\tool.hlp"); }});
  EXPECT_EQ(Play("help\nask\nanswer yes\n"), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(m_out.str(),
            "help \"C:\\Program Files\\Tool\\tool.hlp\"\n"
            "message box \"Tool\" question\n  | Go on?\n  | Really?\n  buttons: Yes, No, Cancel\n  answer: yes\n");
  EXPECT_EQ(m_answers, std::vector<int>{forms::vbYes});
}

TEST_F(PlayerTest, AModalWindowIsPrintedAndPlayedByItsLines) {
  // The four dialogs are closed in four ways. "quality 150" enters the number and closes as well,
  // since the line after it is an action again.
  EXPECT_EQ(Play("dialog\nok\ndialog\nok dont-show\ndialog\nquality 150\ndialog\nclose-frame\n"),
            session_player::kPlayed)
      << m_errors.str();
  // Typing replaces the text; closing by the frame unloads the dialog, which forgets it.
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"75", "75 ticked", "150", "75"}));
  const std::string out = m_out.str();
  // Cuts the output at the first answer, which leaves the picture of the first window alone for an
  // exact comparison.
  EXPECT_EQ(out.substr(0, out.find("  answer:")),
            "window \"A Dialog\" (frmDialog)\n  | First line\n  | second line\n  | [75]\n"
            "  | [ ] Don't show this message again\n  buttons: OK\n");
  EXPECT_NE(out.find("  answer: ok dont-show\n"), std::string::npos);
  EXPECT_NE(out.find("  answer: quality 150\n"), std::string::npos);
  EXPECT_NE(out.find("  answer: close-frame\n"), std::string::npos);
}

TEST_F(PlayerTest, ALineNotUnderstoodStopsTheRunBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* problem;
  };
  const Case cases[] = {
      {"ask\nanswer yes\nfrobnicate\n", "line 3 (\"frobnicate\"): unknown action"},
      {"ask\nanswer maybe\n", "line 2 (\"answer maybe\"): \"answer\" takes one of"},
      {"count 3 4\n", "line 1 (\"count 3 4\"): wrong number of words"},
      {"# first\n\ncount x\n", "line 3 (\"count x\"): not a number"},
      {"dialog\nquality high\n", "line 2 (\"quality high\"): \"quality\" takes a whole number"},
      {"dialog\nok later\n", "line 2 (\"ok later\"): \"ok\" takes nothing or \"dont-show\""},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a message left by the one before cannot satisfy the search.
    m_errors.str("");
    EXPECT_EQ(Play(c.script), session_player::kBadScript) << c.script;
    EXPECT_NE(m_errors.str().find(c.problem), std::string::npos) << m_errors.str();
  }
  // Looked at once after the loop: had one of the scripts started, a box would have been printed
  // or an answer recorded.
  EXPECT_TRUE(m_answers.empty());
  EXPECT_EQ(m_out.str(), "");
}

// These scripts read well line by line; what is wrong shows only once something is up. They
// therefore end as unanswered and not as a bad script.
TEST_F(PlayerTest, WhatComesUpUnansweredOrAnAnswerForNothingEndsTheRunNamingIt) {
  struct Case {
    const char* script;
    const char* problem;
  };
  // The message names what is waiting and, if there is one, the line that came instead. In the
  // second case "count 5" is an action and so no answer. In the fifth "ok" is a known answer, but
  // the box offers Yes, No and Cancel.
  const Case cases[] = {
      {"ask\n", "message box \"Tool\": Go on? came up with no line for it at the end of the script"},
      {"ask\ncount 5\n", "came up with no line for it, but line 2 (\"count 5\") follows"},
      {"answer ok\n", "line 1 (\"answer ok\") answers nothing"},
      {"ask\nanswer yes\nok\n", "line 3 (\"ok\") answers nothing"},
      {"ask\nanswer ok\n", "line 2 (\"answer ok\") does not fit the message box \"Tool\""},
      {"dialog\n", "window \"A Dialog\" (frmDialog) came up with no line for it"},
      {"dialog\nanswer ok\n", "line 2 (\"answer ok\"): a window is up, not a message box"},
      {"click-disabled\n", "the user cannot click frmWindow.cmdGo"},
  };
  for (const Case& c : cases) {
    m_errors.str("");
    EXPECT_EQ(Play(c.script), session_player::kUnanswered) << c.script;
    EXPECT_NE(m_errors.str().find(c.problem), std::string::npos) << c.script << ": " << m_errors.str();
  }
}

// The 5 is counted, 0 is refused while the action runs, and 6 is not reached, so m_counts holds
// "5" alone. What ran before the refusal stays done.
TEST_F(PlayerTest, ActionsRefuseAWrongScriptOrReportFailedWork) {
  EXPECT_EQ(Play("count 5\ncount 0\ncount 6\n"), session_player::kBadScript);
  EXPECT_NE(m_errors.str().find("line 2 (\"count 0\"): zero is not allowed here"), std::string::npos);
  EXPECT_EQ(m_counts, (std::vector<std::string>{"5"}));
  m_errors.str("");
  EXPECT_EQ(Play("count 1\n"), session_player::kFailed);
  EXPECT_NE(m_errors.str().find("the work failed"), std::string::npos);
}

TEST_F(PlayerTest, StartAndFinishTakeTheirAnswersFromTheScriptToo) {
  std::istringstream in("answer yes\ncount 7\nanswer no\n");
  std::vector<int> seen;
  // Passed as both start and finish, so the question comes up once before the first action and
  // once after the last. The answers around "count 7" go to them in that order: yes, then no.
  const auto ask = [&] { seen.push_back(forms::MsgBox("Sure?", forms::vbYesNo, "Tool")); };
  EXPECT_EQ(m_player.Play(session_player::ReadScript(in), ask, ask), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(seen, (std::vector<int>{forms::vbYes, forms::vbNo}));
  EXPECT_EQ(m_counts, (std::vector<std::string>{"7"}));
}

// Lines registered for a window by its name are played on it while it is up, and the window stays
// open until one of them closes it.
TEST_F(PlayerTest, AWindowTakesItsOwnLinesWhereverTheyStand) {
  m_windowLines.Register(
      "frmDialog", {{"number", 1, 1,
                     [](const ScriptLine& line) {
                       // Has the same meaning as the check of an action: an empty text accepts the
                       // line, anything else makes it a bad script before the run starts.
                       return line.words[1].find_first_not_of("0123456789") == std::string::npos ? "" : "not a number";
                     },
                     [](Player&, forms::Form& form, const ScriptLine& line) {
                       // The cast relies on the registered name: the lines are played on a form
                       // called frmDialog, and in these tests that is a Dialog.
                       auto& dialog = static_cast<Dialog&>(form);
                       // Without the selection the typed digits would join the text that is there
                       // instead of replacing it.
                       dialog.txtNumber.UserSelectAll();
                       dialog.txtNumber.UserType(line.words[1]);
                       return std::string();
                     }},
                    {"ok", 0, 0, {}, [](Player&, forms::Form& form, const ScriptLine&) {
                       // The word ok is one the player knows for any dialog. The text set here
                       // shows that the window's own line goes first; the general one would have
                       // left the "5".
                       static_cast<Dialog&>(form).txtNumber.SetText("pressed by its own ok");
                       form.Hide();
                       return std::string();
                     }}});
  // The first dialog takes two lines and is closed by its frame, which loses the 34 and gives
  // "75". The second is given 5, then its own ok overwrites that and hides it.
  EXPECT_EQ(Play("dialog\nnumber 12\nnumber 34\nclose-frame\ndialog\nnumber 5\nok\n"), session_player::kPlayed)
      << m_errors.str();
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"75", "pressed by its own ok"}));
  EXPECT_NE(m_out.str().find("  answer: number 34\n"), std::string::npos);

  struct Case {
    const char* script;
    int status;
    const char* problem;
  };
  // Checks and word counts are applied to window lines before the run, so the first two are bad
  // scripts. The last two are well formed, but find no window or a message box, and end as
  // unanswered.
  const Case cases[] = {
      {"dialog\nnumber x\nok\n", session_player::kBadScript, "line 2 (\"number x\"): not a number"},
      {"dialog\nnumber\nok\n", session_player::kBadScript, "wrong number of words for \"number\""},
      {"number 5\n", session_player::kUnanswered, "line 1 (\"number 5\") answers nothing"},
      {"ask\nnumber 5\n", session_player::kUnanswered, "does not fit the message box"},
  };
  for (const Case& c : cases) {
    m_errors.str("");
    EXPECT_EQ(Play(c.script), c.status) << c.script;
    EXPECT_NE(m_errors.str().find(c.problem), std::string::npos) << c.script << ": " << m_errors.str();
  }
}

// The word is known, so the script passes the check before the run, but it belongs to frmOther. It
// must not be tried on frmDialog, and the message names the window that is up.
TEST_F(PlayerTest, AWindowLineOfAnotherWindowIsNotPlayedOnTheOneThatIsUp) {
  m_windowLines.Register("frmOther", {{"number", 1, 1, {}, [](Player&, forms::Form&, const ScriptLine&) {
                                         ADD_FAILURE() << "played on the wrong window";
                                         return std::string();
                                       }}});
  EXPECT_EQ(Play("dialog\nnumber 5\n"), session_player::kUnanswered);
  EXPECT_NE(m_errors.str().find("line 2 (\"number 5\"): the window frmDialog takes no \"number\""), std::string::npos)
      << m_errors.str();
}

// The window a tool's player shows itself takes its registered lines as actions; opened modally
// (as a host's menu opens it), the same lines follow whatever opened it, and what one of them
// brings up is answered by the lines after it.
TEST_F(PlayerTest, AWindowsRegisteredLinesAreItsActionsWhereItsPlayerShowsItAndItsOwnLinesWhenModal) {
  m_windowLines.Register("frmDialog", {{"number",
                                        1,
                                        1,
                                        {},
                                        [](Player&, forms::Form& form, const ScriptLine& line) {
                                          static_cast<Dialog&>(form).txtNumber.SetText(line.words[1]);
                                          return std::string();
                                        }},
                                       {"confirm", 0, 0, {}, [](Player& player, forms::Form& form, const ScriptLine&) {
                                          // Opens a box while a line of the window is being
                                          // played; its answer is the next line of the script, not
                                          // one given in advance.
                                          const int answer = forms::MsgBox("Keep it?", forms::vbYesNo, "Tool");
                                          player.Out() << "kept: " << (answer == forms::vbYes ? "yes" : "no") << "\n";
                                          // After "no" the window stays up, so the lines that
                                          // follow still reach it.
                                          if (answer == forms::vbYes) form.Hide();
                                          return std::string();
                                        }}});
  Dialog shown;
  // From here on the player treats the lines registered for frmDialog as actions on this very
  // form, with no modal Show waiting for them.
  m_player.ActOn(shown);
  std::istringstream in("number 12\nconfirm\nanswer no\nnumber 13\n");
  // The window is shown by the start step, before the first line needs it. The script sets 12,
  // answers no to the question, then sets 13, which is what the box must hold.
  EXPECT_EQ(m_player.Play(session_player::ReadScript(in), [&] { shown.Show(); }, {}), session_player::kPlayed)
      << m_errors.str();
  EXPECT_EQ(shown.txtNumber.Text(), "13");
  shown.Unload();

  // Has no form to act on, so the same lines can work here only through the dialog that its action
  // opens. It writes to the same streams, hence the transcript is emptied below.
  Player modal(m_out, m_errors);
  modal.AddAction({"dialog", 0, 0, {}, [this](const ScriptLine&) {
                     Dialog dialog;
                     dialog.Show(forms::vbModal);
                     m_dialogs.push_back(dialog.txtNumber.Text());
                     dialog.Unload();
                   }});
  m_out.str("");
  std::istringstream script(
      "dialog\nnumber 5\nconfirm\nanswer no\nnumber 6\nconfirm\nanswer yes\ndialog\nclose-frame\n");
  // In the first dialog 5 is entered, "no" keeps it open, 6 is entered and "yes" hides it, giving
  // "6". The second is closed by its frame and gives "75".
  EXPECT_EQ(modal.Play(session_player::ReadScript(script), {}, {}), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"6", "75"}));
  // The order shows the nesting: the answer to the inner box and what the line prints come first,
  // and "confirm" is noted as played after its work is done.
  EXPECT_NE(m_out.str().find("  answer: no\nkept: no\n  answer: confirm\n  answer: number 6\n"), std::string::npos)
      << m_out.str();

  // Without its window up, a line of the window answers nothing.
  std::istringstream early("number 5\ndialog\nclose-frame\n");
  EXPECT_EQ(modal.Play(session_player::ReadScript(early), {}, {}), session_player::kUnanswered);
  EXPECT_NE(m_errors.str().find("line 1 (\"number 5\") answers nothing"), std::string::npos) << m_errors.str();
}

// The word picture is registered twice. With the dialog up, b goes to the line for windows; a and
// c come when nothing is up and go to the action.
TEST_F(PlayerTest, ALineForEveryWindowIsPlayedOnWhicheverIsUpAndIsTheActionOtherwise) {
  std::vector<std::string> pictured;
  m_player.AddLineForEveryWindow({"picture", 1, 1, {}, [&](Player&, forms::Form& form, const ScriptLine& line) {
                                    pictured.push_back(form.Name() + " " + line.words[1]);
                                    return std::string();
                                  }});
  m_player.AddAction(
      {"picture", 1, 1, {}, [&](const ScriptLine& line) { pictured.push_back("none " + line.words[1]); }});
  EXPECT_EQ(Play("picture a\ndialog\npicture b\nclose-frame\npicture c\n"), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(pictured, (std::vector<std::string>{"none a", "frmDialog b", "none c"}));
}

// An action may hand the player a function that handles the coming window in place of script
// lines. The variants below cover success, a window that does not come, a problem reported by the
// function, and a window left open.
TEST_F(PlayerTest, AnActionMayPlayTheWindowItBringsUpItself) {
  std::string problem;
  bool leaveOpen = false;
  // "quick N" plays its dialog itself with N; "quick nowindow" promises a window it never shows.
  m_player.AddAction({"quick", 1, 1, {}, [&](const ScriptLine& line) {
                        // Has to be set before Show, which does not return until the dialog is
                        // closed. The word is copied into the function; problem and leaveOpen are
                        // read through references, so the test can change them between runs.
                        m_player.PlayNextWindow([&, number = line.words[1]](forms::Form& form) {
                          auto& dialog = static_cast<Dialog&>(form);
                          dialog.txtNumber.SetText(number);
                          if (!leaveOpen) dialog.btnOK.UserClick();
                          // An empty text means that all went well; any other is reported as a
                          // problem of the script line that started the action.
                          return problem;
                        });
                        if (line.words[1] == "nowindow") return;
                        Dialog dialog;
                        dialog.Show(forms::vbModal);
                        m_dialogs.push_back(dialog.txtNumber.Text());
                      }});
  // The function serves one window: the second dialog is back to taking "ok" from the script and
  // shows its initial 75.
  EXPECT_EQ(Play("quick 42\ndialog\nok\n"), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"42", "75"})) << "the next window takes its lines again";
  // The transcript gives the action's own line as the answer, as no other line was used for the
  // window.
  EXPECT_NE(m_out.str().find("  answer: quick 42\n"), std::string::npos);

  m_errors.str("");
  EXPECT_EQ(Play("quick nowindow\n"), session_player::kUnanswered);
  EXPECT_NE(m_errors.str().find("line 1 (\"quick nowindow\") plays a window that did not come up"), std::string::npos);
  m_errors.str("");
  // The dialog is still closed with its button here, so the returned text alone turns the run into
  // a bad script.
  problem = "no such address";
  EXPECT_EQ(Play("quick 1\n"), session_player::kBadScript);
  EXPECT_NE(m_errors.str().find("line 1 (\"quick 1\"): no such address"), std::string::npos);
  m_errors.str("");
  // Cleared so that the window left open is the one thing wrong in the last run.
  problem.clear();
  leaveOpen = true;
  EXPECT_EQ(Play("quick 1\n"), session_player::kUnanswered);
  EXPECT_NE(m_errors.str().find("line 1 (\"quick 1\") left the window \"A Dialog\" open"), std::string::npos);
}

TEST_F(PlayerTest, TheLogCanBeCopiedToStandardErrorWhateverTheMode) {
  // Mode 0 with the copy switched on: the line must reach standard error whatever this mode would
  // do with it, as the bare text and a line break.
  modSharedCode::g_LogMode = 0;
  m_player.CopyLogToStandardError();
  testing::internal::CaptureStderr();
  modSharedCode::LogLine("Undo starts...");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Undo starts...\n");
}

// What is up decides the meaning of quality. With nothing up, 20 goes to the action; 30 goes to
// the dialog and closes it; 40 therefore finds nothing up and is an action again.
TEST_F(PlayerTest, ADialogWordThatIsAlsoAnActionIsTheActionWhenNothingIsUp) {
  std::vector<std::string> typed;
  m_player.AddAction({"quality", 1, 1, {}, [&](const ScriptLine& line) { typed.push_back(line.words[1]); }});
  EXPECT_EQ(Play("quality 20\ndialog\nquality 30\nquality 40\n"), session_player::kPlayed) << m_errors.str();
  EXPECT_EQ(typed, (std::vector<std::string>{"20", "40"}));
  EXPECT_EQ(m_dialogs, std::vector<std::string>{"30"});
}

// The answer is prepared, but no file dialog follows to take it. Ending the run here keeps it from
// being used for some later dialog, and the message names the line that gave it.
TEST_F(PlayerTest, AFileDialogAnswerNothingTookEndsTheRun) {
  m_player.AddAction(
      {"file-for-nothing", 0, 0, {}, [this](const ScriptLine&) { m_player.Toolkit().AnswerFileDialog("C:\\a.gif"); }});
  EXPECT_EQ(Play("file-for-nothing\n"), session_player::kUnanswered);
  EXPECT_NE(m_errors.str().find("line 1 (\"file-for-nothing\") answers a file dialog that did not come up"),
            std::string::npos)
      << m_errors.str();
}

}  // namespace

// A caller may supply answers where the script has none. It is asked with the form's name for a
// window and with the text for a message box, and returns a line as a script would hold it, or an
// empty text to leave the thing unanswered.
TEST_F(PlayerTest, WhatTheScriptHasNoLineForIsAnsweredByTheCallerOrLeftUnanswered) {
  std::vector<std::string> asked;
  m_player.AnswerUnscripted([&](const std::string& what) {
    asked.push_back(what);
    if (what == "frmDialog") return std::string("quality 90");
    // The list already holds the present question. In the first run the box is the second entry,
    // and 2 < 3 gives yes; in the second run it is the third, so the same question stays
    // unanswered.
    return what.starts_with("Go on?") && asked.size() < 3 ? std::string("answer yes") : std::string();
  });
  // A scripted line still wins; a line that is no dialog line answers nothing.
  EXPECT_EQ(Play("dialog\ndialog\nok dont-show\nask\n"), session_player::kPlayed) << m_errors.str();
  // The first dialog is followed by an action, so the caller is asked and gives 90. The second has
  // its line in the script and is not among the questions asked.
  EXPECT_EQ(m_dialogs, (std::vector<std::string>{"90", "75 ticked"}));
  EXPECT_EQ(m_answers, (std::vector<int>{forms::vbYes}));
  EXPECT_NE(m_out.str().find("  answer: quality 90\n"), std::string::npos) << m_out.str();
  EXPECT_EQ(asked, (std::vector<std::string>{"frmDialog", "Go on?\r\nReally?"}));

  // Left unanswered, the caller was asked and says so itself; the player adds nothing.
  EXPECT_EQ(Play("ask\n"), session_player::kUnanswered);
  EXPECT_EQ(asked.back(), "Go on?\r\nReally?");
  EXPECT_EQ(m_errors.str(), "");
  // Still the one answer from the first run: MsgBox did not return to the action, so nothing was
  // added.
  EXPECT_EQ(m_answers.size(), 1u);
}

// A box with an OK button alone asks nothing: in a run answered unscripted it is a notice that lets
// the run go on, or the report of a failure that ends it as failed once the window is done with it.
struct OkOnlyCase {
  // Becomes the last part of the test's name, for which the framework accepts letters and digits
  // but no spaces.
  const char* name;
  int icon;
  bool goesOn;  // a notice; else a failure
};

// Joins the ready player and its actions with the parameter, so that the test below runs once for
// each case.
class PlayerOkOnlyBox : public PlayerTest, public testing::WithParamInterface<OkOnlyCase> {};

// The icon alone decides. In the four cases the box is answered with OK, its text goes to the
// error stream and the caller is not asked; the difference is whether the next action still runs.
TEST_P(PlayerOkOnlyBox, IsANoticeOrAFailureNeverAQuestion) {
  const OkOnlyCase& c = GetParam();
  std::vector<std::string> asked;
  std::vector<std::string> done;
  // Records the question and offers no answer, so the box has to be settled by the player alone.
  m_player.AnswerUnscripted([&](const std::string& what) {
    asked.push_back(what);
    return std::string();
  });
  m_player.AddAction({"report", 0, 0, {}, [&](const ScriptLine&) {
                        m_answers.push_back(
                            forms::MsgBox("It did not work.\r\nNothing was saved.", forms::vbOKOnly | c.icon, "Tool"));
                        // Comes after MsgBox to show that even a failure returns to the code that
                        // raised it, which can then tidy up before the run ends.
                        done.push_back("after the box");
                      }});
  m_player.AddAction({"next", 0, 0, {}, [&](const ScriptLine&) { done.push_back("next"); }});
  EXPECT_EQ(Play("report\nnext\n"), c.goesOn ? session_player::kPlayed : session_player::kFailed);
  // The line break of the box is written as a plain newline, and a notice is reported in the same
  // way as a failure.
  EXPECT_EQ(m_errors.str(), "tinctoria: It did not work.\nNothing was saved.\n");
  EXPECT_EQ(m_answers, (std::vector<int>{forms::vbOK}));
  // The window finishes its handling of the box; after a failure nothing more is played.
  std::vector<std::string> expected = {"after the box"};
  // For the two failures the list stops after the box, since the line "next" is not played.
  if (c.goesOn) expected.push_back("next");
  EXPECT_EQ(done, expected);
  EXPECT_TRUE(asked.empty()) << "asked the caller";
  EXPECT_NE(m_out.str().find("  buttons: OK\n  answer: ok\n"), std::string::npos) << m_out.str();
}

// An exclamation counts as a failure just as a critical icon does; information or no icon lets the
// run go on.
INSTANTIATE_TEST_SUITE_P(Icons, PlayerOkOnlyBox,
                         testing::Values(OkOnlyCase{"Critical", forms::vbCritical, false},
                                         OkOnlyCase{"Exclamation", forms::vbExclamation, false},
                                         OkOnlyCase{"Information", forms::vbInformation, true},
                                         OkOnlyCase{"NoIcon", 0, true}),
                         [](const testing::TestParamInfo<OkOnlyCase>& param) { return std::string(param.param.name); });

// A reported failure lets the window finish its work, but not ask for more: the next thing that
// wants an answer ends the run as failed.
TEST_F(PlayerTest, WhatAsksAfterAFailureEndsTheRunAsFailedAndAScriptStillAnswersReports) {
  // Would answer the dialog with "ok" if it were asked, so the empty m_dialogs shows that the
  // failure goes before the caller's answers.
  m_player.AnswerUnscripted([](const std::string& what) { return what == "frmDialog" ? "ok" : ""; });
  m_player.AddAction({"fail-then-ask", 0, 0, {}, [&](const ScriptLine&) {
                        forms::MsgBox("Error occured.", forms::vbOKOnly | forms::vbCritical, "Tool");
                        Dialog dialog;
                        dialog.Show(forms::vbModal);
                        m_dialogs.push_back("the dialog was answered");
                      }});
  EXPECT_EQ(Play("fail-then-ask\n"), session_player::kFailed);
  EXPECT_EQ(m_errors.str(), "tinctoria: Error occured.\n");
  EXPECT_TRUE(m_dialogs.empty());

  // A scripted run answers every box itself; the same box without a line is left unanswered.
  Player scripted(m_out, m_errors);
  // This player has no caller to answer for it. The same critical box is then an ordinary question
  // to the script, and without a line for it the run ends as unanswered and not as failed.
  scripted.AddAction({"report", 0, 0, {}, [](const ScriptLine&) {
                        forms::MsgBox("Error occured.", forms::vbOKOnly | forms::vbCritical, "Tool");
                      }});
  std::istringstream in("report\n");
  EXPECT_EQ(scripted.Play(session_player::ReadScript(in), {}, {}), session_player::kUnanswered);
}
