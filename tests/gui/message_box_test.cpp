/*
 * Calls MsgBox with VB style flags and checks the Qt message box that appears and the VB result
 * that comes back. MsgBox blocks until it is answered, so the answer is registered first, and what
 * the box looked like is copied out while it is up and compared after the call. One table covers
 * buttons, icon and default; another covers Escape and the close box.
 */
#include "gui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "forms/msg_box.h"
#include "qt_test_support.h"

namespace {

using forms::MsgBox;

// One style and what it must become. Buttons are named by their full text, with the & of the
// access key, and listed in the order expected on the box; press names the one to click and result
// the VB constant it must give.
struct BoxCase {
  const char* name;
  int style;
  QStringList buttons;
  QString defaultButton;
  QMessageBox::Icon icon;
  QString press;
  int result;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// MsgBox is a free function that takes no toolkit, so this one has to exist for the whole test to
// put the box on Qt.
class MessageBoxMapping : public ::testing::TestWithParam<BoxCase> {
 protected:
  gui::QtToolkit m_toolkit;
};

TEST_P(MessageBoxMapping, ShowsTheVbButtonsIconAndDefaultAndAnswersThePressedOne) {
  const BoxCase& c = GetParam();
  qt_test::SeenMessageBox seen;
  // Has to come before MsgBox, which does not return until a button is pressed.
  qt_test::AnswerNextMessageBox(c.press, &seen);
  const int result =
      MsgBox("Theme \"Blue\" modified.\r\nDo you wish to save the changes ?", c.style, "Theme Tinctoria");
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(seen.buttons, c.buttons);
  EXPECT_EQ(seen.defaultButton, c.defaultButton);
  EXPECT_EQ(seen.icon, c.icon);
  EXPECT_EQ(seen.title, "Theme Tinctoria");
  // The CR LF passed in arrives as a single LF.
  EXPECT_EQ(seen.text, "Theme \"Blue\" modified.\nDo you wish to save the changes ?");
}

// Most cases press a button other than the default or check a shifted default, so an answer that
// merely returned the default would not pass. The last one has no icon flag and must show no icon.
// The case names become part of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxMapping,
    ::testing::Values(
        BoxCase{
            "OkCritical", forms::vbOKOnly | forms::vbCritical, {"OK"}, "OK", QMessageBox::Critical, "OK", forms::vbOK},
        BoxCase{"YesNoQuestion",
                forms::vbYesNo | forms::vbQuestion,
                {"&Yes", "&No"},
                "&Yes",
                QMessageBox::Question,
                "&No",
                forms::vbNo},
        BoxCase{"YesNoSecondDefault",
                forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                {"&Yes", "&No"},
                "&No",
                QMessageBox::Question,
                "&Yes",
                forms::vbYes},
        BoxCase{"YesNoCancel",
                forms::vbYesNoCancel | forms::vbQuestion,
                {"&Yes", "&No", "Cancel"},
                "&Yes",
                QMessageBox::Question,
                "Cancel",
                forms::vbCancel},
        BoxCase{"OkCancelExclamation",
                forms::vbOKCancel | forms::vbExclamation,
                {"OK", "Cancel"},
                "OK",
                QMessageBox::Warning,
                "OK",
                forms::vbOK},
        BoxCase{"RetryCancelInformation",
                forms::vbRetryCancel | forms::vbInformation,
                {"&Retry", "Cancel"},
                "&Retry",
                QMessageBox::Information,
                "&Retry",
                forms::vbRetry},
        BoxCase{"AbortRetryIgnoreThirdDefault",
                forms::vbAbortRetryIgnore | forms::vbDefaultButton3,
                {"&Abort", "&Retry", "&Ignore"},
                "&Ignore",
                QMessageBox::NoIcon,
                "&Abort",
                forms::vbAbort}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// The 0 can stand for "no answer" because no VB button constant has that value.
struct EscapeCase {
  const char* name;
  int style;
  int result;  // 0: Escape and the close box leave the box up
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxEscape : public ::testing::TestWithParam<EscapeCase> {
 protected:
  gui::QtToolkit m_toolkit;
};

// Windows lets a box go by Escape or its close box only when it has a Cancel button or only
// OK; a question without Cancel must get a real answer.
TEST_P(MessageBoxEscape, EscapeAndCloseAnswerOnlyWhereWindowsAllowsIt) {
  const EscapeCase& c = GetParam();
  bool stayedUp = false;
  // Both ways out are tried in turn. If the box is still up afterwards, its first button is
  // clicked so that MsgBox can return at all.
  qt_test::OnModal([&](QWidget& box) {
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    QCoreApplication::processEvents();
    stayedUp = box.isVisible();
    // The cast relies on the modal window being the message box raised by the MsgBox call below.
    if (stayedUp) static_cast<QMessageBox&>(box).buttons().front()->click();
  });
  const int result = MsgBox("Continue ?", c.style, "Image Tinctoria");
  if (c.result == 0) {
    EXPECT_TRUE(stayedUp);
    // Not an answer from Escape: Yes is the first button, the one clicked above to end the box.
    EXPECT_EQ(result, forms::vbYes);
  } else {
    EXPECT_FALSE(stayedUp);
    EXPECT_EQ(result, c.result);
  }
}

// With OK alone, Escape counts as OK; with a Cancel button it counts as Cancel; Yes and No without
// Cancel ignore it.
INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxEscape,
                         ::testing::Values(EscapeCase{"OkOnly", forms::vbOKOnly, forms::vbOK},
                                           EscapeCase{"YesNoCancel", forms::vbYesNoCancel, forms::vbCancel},
                                           EscapeCase{"OkCancel", forms::vbOKCancel, forms::vbCancel},
                                           EscapeCase{"YesNo", forms::vbYesNo, 0}),
                         [](const ::testing::TestParamInfo<EscapeCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(MessageBoxText, IsShownAsPlainTextNeverAsMarkup) {
  gui::QtToolkit toolkit;
  QString format;
  qt_test::OnModal([&](QWidget& box) {
    auto& message = static_cast<QMessageBox&>(box);
    // Anything but PlainText counts as "rich", including Qt's automatic detection, which would
    // take the <b> in this text for markup. The format is noted here because the box is gone once
    // MsgBox returns.
    format = message.textFormat() == Qt::PlainText ? "plain" : "rich";
    message.buttons().front()->click();
  });
  MsgBox("<b>C:\\Temp</b> & more", forms::vbOKOnly, "Theme Tinctoria");
  EXPECT_EQ(format, "plain");
}

}  // namespace
