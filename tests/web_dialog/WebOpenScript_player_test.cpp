// The web dialog's session lines on the session player, registered for it: a script opens the dialog and plays it
// line by line, or an action plays a whole pick itself.

#include <gtest/gtest.h>

#include <sstream>

#include "scoped_window_lines.h"
#include "session_player/player.h"
#include "web_dialog/WebOpenScript.h"
#include "web_dialog_fixture.h"
#include "window_scripts/ImageTinctoriaScript.h"

namespace {

using session_player::Player;
using session_player::ScriptLine;

// The player, its output streams and the list of chosen files live in the fixture, so a test plays
// a script with Play and then compares what was printed and chosen.
class WebOpenScriptPlayerTest : public WebDialogTest {
 protected:
  // Members are built before this body runs, so m_windowLines is already in place when Register
  // changes the lines.
  WebOpenScriptPlayerTest() {
    // The dialog's lines as the image editor registers them with its own.
    ImageTinctoriaScript::Register();
    // Takes no arguments. The script lines after it are left for the dialog that it shows.
    m_player.AddAction({"open", 0, 0, {}, [this](const ScriptLine&) { ShowDialog(); }});
    m_player.AddAction({"open-web", 1, session_player::kAnyNumber, {}, [this](const ScriptLine& line) {
                          // Has to come before ShowDialog, which does not return until the dialog
                          // is closed. The callback takes the next window that opens, and the cast
                          // relies on that being the frmWebOpen shown below. Rest(1) takes all
                          // that follows the verb, since an address such as "My Web" may hold a
                          // space.
                          m_player.PlayNextWindow([address = line.Rest(1)](forms::Form& form) {
                            return WebOpenScript::PickAddress(static_cast<frmWebOpen&>(form), address);
                          });
                          ShowDialog();
                        }});
  }

  void ShowDialog() {
    frmWebOpen dialog;
    Prepare(dialog, true);
    // Modal, so the script's lines are played inside this call and the results are final when it
    // returns.
    dialog.Show(forms::vbModal);
    // Gives "1 " and the address after a choice, or "0 " after a cancel. It is read before Unload.
    m_chosen.push_back(std::to_string(dialog.FileSelected) + " " + dialog.strSelectedFileName);
    dialog.Unload();
  }

  int Play(const std::string& script) {
    std::istringstream in(script);
    return m_player.Play(session_player::ReadScript(in), {}, {});
  }

  // The real lines, given back as they were when the case ends.
  test_support::ScopedWindowLines m_windowLines{{"frmImageTinctoria", "frmWebOpen"}};
  // The streams are declared before the player because its constructor takes them.
  std::ostringstream m_out;
  std::ostringstream m_errors;
  Player m_player{m_out, m_errors};
  std::vector<std::string> m_chosen;
};

TEST_F(WebOpenScriptPlayerTest, AScriptBrowsesTheDialogAndChoosesAFile) {
  // Filter 4 is needed: under the first file type c.png is not listed and would be refused.
  EXPECT_EQ(Play("open\nview list\nfolder images\nfilter 4\nfile c.png\nok\n"), session_player::kPlayed)
      << m_errors.str();
  EXPECT_EQ(m_chosen, (std::vector<std::string>{std::string("1 ") + kWebAddress + "/images/c.png"}));
  const std::string out = m_out.str();
  EXPECT_EQ(out.substr(0, out.find('\n')), "window \"Open\" (frmWebOpen)");
  EXPECT_NE(out.find("  answer: file c.png\n"), std::string::npos) << out;
}

TEST_F(WebOpenScriptPlayerTest, ARefusalIsAnsweredAndTheDialogGoesOn) {
  // The missing file brings up a message box, which "answer ok" closes. The lines after it reach
  // the dialog again, and the new folder lands in images, the folder still chosen.
  EXPECT_EQ(Play("open\nfolder images\nfile missing.gif\nok\nanswer ok\nnew-folder New Pictures\ncancel\n"),
            session_player::kPlayed)
      << m_errors.str();
  EXPECT_EQ(m_chosen, (std::vector<std::string>{"0 "}));
  EXPECT_NE(m_out.str().find("message box \"Open\" critical\n"
                             "  | Unable to locate the specified file. Please specify a valid file name.\n"),
            std::string::npos)
      << m_out.str();
  EXPECT_EQ(FoldersIn("images"), (std::vector<std::string>{"New Pictures", "photos"}));
}

TEST_F(WebOpenScriptPlayerTest, AnActionPicksAWholeAddress) {
  // No lines follow for the window, as the action answers it by itself.
  EXPECT_EQ(Play(std::string("open-web ") + kWebAddress + "/images/photos/sea.jpg\n"), session_player::kPlayed)
      << m_errors.str();
  EXPECT_EQ(m_chosen, (std::vector<std::string>{std::string("1 ") + kWebAddress + "/images/photos/sea.jpg"}));
}

TEST_F(WebOpenScriptPlayerTest, WrongLinesAreNamed) {
  struct Case {
    const char* script;
    int status;
    const char* problem;
  };
  // A line of the wrong form is a bad script, while a well-formed line the dialog cannot follow is
  // unanswered. A failed pick inside an action counts as a bad script and is reported with the
  // action's own line.
  const Case cases[] = {
      {"open\nview tiles\ncancel\n", session_player::kBadScript, "line 2 (\"view tiles\"): \"view\" takes list or"},
      {"open\nfolder videos\ncancel\n", session_player::kUnanswered, "the web has no folder \"videos\""},
      {"open-web images/videos/a.gif\n", session_player::kBadScript,
       "line 1 (\"open-web images/videos/a.gif\"): the web has no folder \"images/videos\""},
      {"folder images\n", session_player::kUnanswered, "line 1 (\"folder images\") answers nothing"},
  };
  for (const Case& c : cases) {
    // All cases write to one stream; without clearing it, a message of an earlier case could
    // satisfy the search.
    m_errors.str("");
    EXPECT_EQ(Play(c.script), c.status) << c.script;
    EXPECT_NE(m_errors.str().find(c.problem), std::string::npos) << c.script << ": " << m_errors.str();
  }
}

}  // namespace
