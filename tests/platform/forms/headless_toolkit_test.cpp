// The headless toolkit plays the user from a script, keeps the transcript of what was shown,
// and fails loudly on anything the script did not foresee.

#include "forms/headless_toolkit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "forms/msg_box.h"
#include "test_window.h"

namespace {

using forms_test::TestWindow;

// The two answers form a queue: the first box takes vbNo, the second vbOK. The transcript keeps
// the request as it was decoded, so the sum passed as buttons, vbYesNoCancel (3) + vbQuestion (32)
// = 35, comes back split into 3 and 32.
TEST(HeadlessToolkitTest, AnswersMessageBoxesInOrderAndKeepsTheTranscript) {
  forms::HeadlessToolkit ui;
  ui.AnswerMsgBox(forms::vbNo);
  ui.AnswerMsgBox(forms::vbOK);
  EXPECT_EQ(forms::MsgBox("Save?", forms::vbYesNoCancel + forms::vbQuestion, "Theme Tinctoria"), forms::vbNo);
  EXPECT_EQ(forms::MsgBox("Done", forms::vbOKOnly + forms::vbInformation, "Image Tinctoria"), forms::vbOK);
  // ASSERT rather than EXPECT, because the lines below index the transcript and must not run on a
  // shorter one.
  ASSERT_EQ(ui.MessageBoxes().size(), 2u);
  const auto& first = ui.MessageBoxes()[0];
  EXPECT_EQ(first.request.prompt, "Save?");
  EXPECT_EQ(first.request.title, "Theme Tinctoria");
  EXPECT_EQ(first.request.buttons, forms::vbYesNoCancel);
  EXPECT_EQ(first.request.icon, forms::vbQuestion);
  EXPECT_EQ(first.answer, forms::vbNo);
  EXPECT_EQ(ui.MessageBoxes()[1].request.icon, forms::vbInformation);
  EXPECT_TRUE(ui.UnusedScript().empty());
}

// Handlers are queued in the order the forms open, not the order they close. The click in the
// first handler opens the inner window, so the second handler starts and ends before UserClick
// returns and the outer window is closed.
TEST(HeadlessToolkitTest, NestedModalFormsArePlayedInTheOrderTheyAppear) {
  forms::HeadlessToolkit ui;
  TestWindow outer;
  outer.SetCaption("outer");
  TestWindow inner;
  outer.cmdOK.OnClick = [&] { inner.Show(forms::vbModal); };
  ui.PlayModal<TestWindow>([](TestWindow& shown) {
    shown.cmdOK.UserClick();
    shown.UserClose();
  });
  ui.PlayModal<TestWindow>([](TestWindow& shown) {
    // Shows that this handler was given the inner window, since only the outer one had its caption
    // set to this text.
    EXPECT_NE(shown.Caption(), "outer");
    shown.Hide();
  });
  outer.Show(forms::vbModal);
  EXPECT_EQ(ui.ModalForms().size(), 2u);
  EXPECT_TRUE(ui.UnusedScript().empty());
}

// UnusedScript looks without consuming, and TakeUnusedScript returns the same lines and empties
// the script. Without the take, the toolkit's destructor would end the process over the four
// leftovers.
TEST(HeadlessToolkitTest, HandsOverWhatTheScriptDidNotUseAndThenGoesAwayQuietly) {
  forms::HeadlessToolkit ui;
  ui.AnswerMsgBox(forms::vbYes);
  ui.PlayModal<TestWindow>([](TestWindow&) {});
  ui.AnswerFileDialog("C:\\pick.gif");
  ui.CancelFileDialog();
  const std::vector<std::string> expected = {"message box answer 6 (vbYes)",
                                             "modal form of type forms_test::TestWindow",
                                             "file dialog answer C:\\pick.gif", "file dialog cancel"};
  EXPECT_EQ(ui.UnusedScript(), expected);
  EXPECT_EQ(ui.TakeUnusedScript(), expected);
  EXPECT_TRUE(ui.UnusedScript().empty());
}

// The throw destroys the toolkit with an answer still queued. During unwinding it has to stay
// silent, or its own failure would end the process and hide the exception that explains the
// trouble.
TEST(HeadlessToolkitTest, AScriptCutShortByAnExceptionLeavesTheExceptionToReport) {
  EXPECT_THROW(
      {
        forms::HeadlessToolkit ui;
        ui.AnswerMsgBox(forms::vbOK);
        throw std::runtime_error("the window failed first");
      },
      std::runtime_error);
}

// Construction installs a toolkit and destruction restores the one before it, so toolkits nest
// like scopes and must be destroyed in reverse order.
TEST(HeadlessToolkitTest, InstallsItselfAndPutsThePreviousToolkitBack) {
  forms::HeadlessToolkit outer;
  {
    forms::HeadlessToolkit inner;
    EXPECT_EQ(&forms::CurrentToolkit(), &inner);
  }
  EXPECT_EQ(&forms::CurrentToolkit(), &outer);
}

using HeadlessToolkitDeathTest = testing::Test;

// The test makes no toolkit of its own, so the box goes to whichever one is current without it,
// and the failure must carry both prompt and title.
TEST(HeadlessToolkitDeathTest, AMessageBoxNobodyAnswersFailsWithItsText) {
  EXPECT_DEATH(forms::MsgBox("Unexpected question", forms::vbYesNo, "Theme Tinctoria"),
               "Unexpected question.*Theme Tinctoria.*answers none");
}

// An answer is checked against the buttons when the box appears: vbYes is queued without
// complaint, then fails on a box that has only OK.
TEST(HeadlessToolkitDeathTest, AnAnswerTheBoxDoesNotOfferFails) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        ui.AnswerMsgBox(forms::vbYes);
        forms::MsgBox("Only OK here");
      },
      "a button it does not have");
}

TEST(HeadlessToolkitDeathTest, AModalFormNobodyPlaysFails) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow window;
        window.Show(forms::vbModal);
      },
      "modal form frmTest .*plays none");
}

// The handler returns without hiding or closing the window. No real user will come to do it, so a
// modal Show that kept waiting would block the test run forever.
TEST(HeadlessToolkitDeathTest, AScriptThatLeavesTheModalFormOpenFailsInsteadOfHanging) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow window;
        ui.PlayModal<TestWindow>([](TestWindow&) {});
        window.Show(forms::vbModal);
      },
      "still shown");
}

// A queued handler is bound to a form type. TestWindow turns up where OtherWindow is next in the
// script, and the message names the form that was really shown.
TEST(HeadlessToolkitDeathTest, AModalFormOfAnotherTypeFails) {
  struct OtherWindow : forms::Form {
    OtherWindow() : Form("frmOther") {}
  };
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow window;
        ui.PlayModal<OtherWindow>([](OtherWindow& other) { other.Hide(); });
        window.Show(forms::vbModal);
      },
      "frmTest shown where the script expected");
}

TEST(HeadlessToolkitDeathTest, AFileDialogNobodyAnswersFails) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        TestWindow window;
        window.cd.SetDialogTitle("Pick");
        window.cd.ShowOpen();
      },
      "open file dialog \"Pick\"");
}

// The closing brace of the block destroys the toolkit with vbNo still queued, which is what fails.
// The parentheses are escaped because the expected text is a regular expression.
TEST(HeadlessToolkitDeathTest, GoingAwayWithAnUnusedAnswerFailsNamingIt) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        ui.AnswerMsgBox(forms::vbNo);
      },
      "nobody used:\n  message box answer 7 \\(vbNo\\)");
}

TEST(HeadlessToolkitDeathTest, AModalHandlerForAFormThatNeverOpenedFails) {
  EXPECT_DEATH(
      {
        forms::HeadlessToolkit ui;
        ui.PlayModal<TestWindow>([](TestWindow& shown) { shown.Hide(); });
      },
      "nobody used:\n  modal form of type forms_test::TestWindow");
}

// The handler is set inside the death statement, so it exists only in the child process and cannot
// affect other tests. Exit code 3 is enough for EXPECT_DEATH, which accepts a nonzero exit as well
// as a signal.
TEST(HeadlessToolkitDeathTest, AnInstalledHandlerIsToldTheReason) {
  EXPECT_DEATH(
      {
        forms::SetUnexpectedHandler([](const std::string& reason) {
          std::fprintf(stderr, "handler saw: %s\n", reason.c_str());
          std::exit(3);
        });
        forms::MsgBox("Scripted run");
      },
      "handler saw: message box \"Scripted run\"");
}

}  // namespace
