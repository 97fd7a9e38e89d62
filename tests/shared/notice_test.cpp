// The notice dialog and ShowNotice: its icon, its text, and the answer of its check box.

#include "shared/notice.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "forms/headless_toolkit.h"
#include "shared/frmPromptDuplicate.h"

namespace {

// Pairs an icon value with the images it should make visible; no case expects more than one.
struct IconCase {
  int icon;
  bool stop;
  bool question;
  bool information;
};

// Without these gtest prints a case's bytes, padding included, which memcheck reports as unset.
void PrintTo(const IconCase& c, std::ostream* os) { *os << "icon " << c.icon; }

class NoticeIconTest : public testing::TestWithParam<IconCase> {};

TEST_P(NoticeIconTest, ShowsTheIconOfItsKindOnly) {
  forms::HeadlessToolkit ui;
  const IconCase c = GetParam();
  // The script has to be registered before ShowNotice is called, because it plays the user while
  // the dialog is up. Its checks therefore run inside that call.
  ui.PlayModal<frmPromptDuplicate>([&](frmPromptDuplicate& dialog) {
    EXPECT_EQ(dialog.imgStop.Visible(), c.stop);
    EXPECT_EQ(dialog.imgQuestion.Visible(), c.question);
    EXPECT_EQ(dialog.imgInformation.Visible(), c.information);
    // Hidden images are checked too, so each must have its picture loaded whichever icon was asked
    // for. The control is 480 twips wide for 32 pixels, which is 15 twips to a pixel.
    for (const forms::Image* image : {&dialog.imgStop, &dialog.imgQuestion, &dialog.imgInformation}) {
      ASSERT_NE(image->Picture(), nullptr);
      EXPECT_EQ(image->Picture()->width, 32);
      EXPECT_EQ(image->Width(), 480);
    }
    // The script ends by dismissing the dialog, so that the modal call can return.
    dialog.btnOK.UserClick();
  });
  modSharedCode::ShowNotice("Message", "Title", c.icon);
}

// 16, 32 and 64 each have an image of their own, while 48 is treated like 0 and shows none.
INSTANTIATE_TEST_SUITE_P(Kinds, NoticeIconTest,
                         testing::Values(IconCase{16, true, false, false}, IconCase{32, false, true, false},
                                         IconCase{64, false, false, true}, IconCase{48, false, false, false},
                                         IconCase{0, false, false, false}));

// One way of leaving the dialog, with the answer ShowNotice should give for it. The name also
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct AnswerCase {
  const char* name;
  std::function<void(frmPromptDuplicate&)> user;
  bool result;
};

// Identifies a failing case by its name, since the std::function in it has no readable form.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class NoticeAnswerTest : public testing::TestWithParam<AnswerCase> {};

// The answer is the opposite of the tick: true means the notice may appear again. It is false only
// if the box is ticked at the moment the user confirms with OK or Enter.
TEST_P(NoticeAnswerTest, TheResultSaysWhetherToShowTheNoticeAgain) {
  forms::HeadlessToolkit ui;
  ui.PlayModal<frmPromptDuplicate>(GetParam().user);
  EXPECT_EQ(modSharedCode::ShowNotice("m", "t", 16), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Answers, NoticeAnswerTest,
                         testing::Values(AnswerCase{"OkLeavingTheBoxUnticked",
                                                    [](frmPromptDuplicate& d) { d.btnOK.UserClick(); }, true},
                                         AnswerCase{"OkWithTheBoxTicked",
                                                    [](frmPromptDuplicate& d) {
                                                      d.chkDontShowAgain.UserClick();
                                                      d.btnOK.UserClick();
                                                    },
                                                    false},
                                         AnswerCase{"EnterWithTheBoxTicked",
                                                    [](frmPromptDuplicate& d) {
                                                      d.chkDontShowAgain.UserClick();
                                                      // Enter must count as OK, which relies on btnOK
                                                      // being the default button.
                                                      d.UserPressEnter();
                                                    },
                                                    false},
                                         AnswerCase{"TickedTwiceIsUnticked",
                                                    [](frmPromptDuplicate& d) {
                                                      d.chkDontShowAgain.UserClick();
                                                      // The second click clears the tick, so the state at
                                                      // closing matters and not whether the box was ever
                                                      // touched.
                                                      d.chkDontShowAgain.UserClick();
                                                      d.btnOK.UserClick();
                                                    },
                                                    true},
                                         AnswerCase{"ClosedByTheFrameAfterTicking",
                                                    [](frmPromptDuplicate& d) {
                                                      d.chkDontShowAgain.UserClick();
                                                      // Closing by the frame is not a confirmation, so the
                                                      // tick is discarded and the notice will be shown
                                                      // again.
                                                      d.UserClose();
                                                    },
                                                    true}),
                         [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

TEST(NoticeTest, ShowsTheCallersTitleAndMessage) {
  forms::HeadlessToolkit ui;
  const std::string message =
      "Failed to create Theme tinctoria menu item under Format menu. Theme tinctoria will not be accessible.";
  ui.PlayModal<frmPromptDuplicate>([&](frmPromptDuplicate& dialog) {
    EXPECT_EQ(dialog.Caption(), "Theme Tinctoria");
    EXPECT_EQ(dialog.lblMessage.Caption(), message);
    EXPECT_EQ(dialog.chkDontShowAgain.Value(), forms::vbUnchecked);
    EXPECT_EQ(dialog.chkDontShowAgain.Caption(), "Don't show this message again");
    dialog.btnOK.UserClick();
  });
  modSharedCode::ShowNotice(message, "Theme Tinctoria", 16);
  // Exactly one modal form and no message box: the notice is shown by its own dialog.
  EXPECT_EQ(ui.ModalForms(), (std::vector<std::string>{"frmPromptDuplicate"}));
  EXPECT_TRUE(ui.MessageBoxes().empty());
}

TEST(NoticeTest, EachCallStartsWithTheBoxUnticked) {
  forms::HeadlessToolkit ui;
  ui.PlayModal<frmPromptDuplicate>([](frmPromptDuplicate& d) {
    d.chkDontShowAgain.UserClick();
    d.btnOK.UserClick();
  });
  // Two scripts are queued, one for each call below, in order. The second would find the box
  // ticked if the dialog or its state were kept between calls.
  ui.PlayModal<frmPromptDuplicate>([](frmPromptDuplicate& d) {
    EXPECT_EQ(d.chkDontShowAgain.Value(), forms::vbUnchecked);
    d.btnOK.UserClick();
  });
  EXPECT_FALSE(modSharedCode::ShowNotice("m", "t", 64));
  EXPECT_TRUE(modSharedCode::ShowNotice("m", "t", 64));
}

TEST(NoticeTest, TheDialogHasItsDesignedLayout) {
  forms::HeadlessToolkit ui;
  // The form is examined as constructed, without being shown, so no script is needed.
  frmPromptDuplicate dialog;
  EXPECT_EQ(dialog.ScaleWidth(), 4770);
  EXPECT_EQ(dialog.ScaleHeight(), 2130);
  EXPECT_EQ(dialog.BorderStyle(), forms::vbFixedDialog);
  // Holds a control through its base class, so that images, labels and buttons fit in one table.
  // Positions and sizes are in twips.
  struct Placement {
    const forms::Control* control;
    int left, top, width, height;
  };
  // The check box and the button are centred in the client width of 4770: (4770 - 2535) / 2 is
  // 1117.5, placed at 1118, and (4770 - 1035) / 2 is 1867.5, placed at 1868.
  for (const Placement& p :
       {Placement{&dialog.imgStop, 180, 120, 480, 480}, Placement{&dialog.lblMessage, 825, 120, 3765, 1005},
        Placement{&dialog.chkDontShowAgain, 1118, 1260, 2535, 225}, Placement{&dialog.btnOK, 1868, 1650, 1035, 375}}) {
    EXPECT_EQ(p.control->Left(), p.left) << p.control->Name();
    EXPECT_EQ(p.control->Top(), p.top) << p.control->Name();
    EXPECT_EQ(p.control->Width(), p.width) << p.control->Name();
    EXPECT_EQ(p.control->Height(), p.height) << p.control->Name();
  }
  EXPECT_TRUE(dialog.btnOK.Default());
}

}  // namespace
