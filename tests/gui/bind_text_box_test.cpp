/*
 * Checks that forms text boxes and their Qt editors share text, caret and selection, and that
 * typing passes through KeyPress first. A handler receives the key by reference and may let it
 * through, replace it or set it to 0 to drop it. The single-line boxes are bound to QLineEdit and
 * the multi-line one to QPlainTextEdit, where line ends differ between the control and the widget.
 * Tests type into the widget or set the control, then compare both sides and the logged changes.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cctype>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

// The quality box's rule (only digits and Backspace get through) and a box that turns small
// letters into capitals, as KeyPress handlers do.
class TextForm : public forms::Form {
 public:
  TextForm() : Form("frmText") {
    SetClientSize(6000, 4000);
    txtQF.Move(330, 270, 405, 285);
    txtQF.OnKeyPress = [this](int& key) {
      // Logged before the rule is applied, so keys that are dropped afterwards appear in the list
      // too.
      keys.push_back(key);
      // Backspace also comes through KeyPress, so without the exception nothing could be deleted
      // from this box.
      if (!(key >= '0' && key <= '9') && key != forms::vbKeyBack) key = 0;
    };
    txtQF.OnChange = [this] { changes.push_back(txtQF.Text()); };
    txtName.Move(330, 700, 3000, 285);
    txtName.OnKeyPress = [](int& key) {
      // The range test limits the change to a to z, so digits and control keys pass as they are.
      if (key >= 'a' && key <= 'z') key = std::toupper(key);
    };
    txtCard.SetMultiLine(true);
    txtCard.Move(330, 1200, 5000, 2000);
    // Shares its log with txtQF, so a test that uses both boxes would see their changes mixed.
    txtCard.OnChange = [this] { changes.push_back(txtCard.Text()); };
  }

  forms::TextBox txtQF{*this, "txtQF"};
  forms::TextBox txtName{*this, "txtName"};
  forms::TextBox txtCard{*this, "txtCard"};
  std::vector<int> keys;
  std::vector<std::string> changes;
};

class TextBoxBinding : public ::testing::Test {
 protected:
  void SetUp() override { m_form.Show(); }
  // Gives null for the multi-line box, whose widget is not a QLineEdit.
  QLineEdit* Line(const forms::Control& control) { return qobject_cast<QLineEdit*>(m_toolkit.WidgetOf(control)); }

  gui::QtToolkit m_toolkit;
  TextForm m_form;
};

// Four keys are seen but three changes follow: 7 gives "7", x is dropped without a change, 5 gives
// "75" and Backspace gives "7" again.
TEST_F(TextBoxBinding, KeyPressSeesEveryKeyAndADroppedKeyNeverReachesTheText) {
  QLineEdit* box = Line(m_form.txtQF);
  box->setFocus();
  QTest::keyClicks(box, "7x5");
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(m_form.keys, (std::vector<int>{'7', 'x', '5', forms::vbKeyBack}));
  EXPECT_EQ(box->text(), "7");
  EXPECT_EQ(m_form.txtQF.Text(), "7");
  EXPECT_EQ(m_form.changes, (std::vector<std::string>{"7", "75", "7"}));
}

// The replaced letters must leave the caret behind the typed text, so SelStart is 3 after three
// keys.
TEST_F(TextBoxBinding, AKeyChangedByKeyPressIsTypedInstead) {
  QLineEdit* box = Line(m_form.txtName);
  box->setFocus();
  QTest::keyClicks(box, "ab1");
  EXPECT_EQ(box->text(), "AB1");
  EXPECT_EQ(m_form.txtName.Text(), "AB1");
  EXPECT_EQ(m_form.txtName.SelStart(), 3);
}

// The fourth key of 1505 is refused at length 3, yet code may set five characters. QLineEdit cuts
// text that is longer than its own maxLength, so that limit must not be in force when code sets
// the text.
TEST_F(TextBoxBinding, MaxLengthStopsTypingButNotCode) {
  m_form.txtQF.SetMaxLength(3);
  QLineEdit* box = Line(m_form.txtQF);
  box->setFocus();
  QTest::keyClicks(box, "1505");
  EXPECT_EQ(m_form.txtQF.Text(), "150");
  m_form.txtQF.SetText("12345");
  EXPECT_EQ(box->text(), "12345");
}

// One Change comes from setting the text, and the caret goes behind its two characters. Setting
// SelStart and then SelLength selects the first character in the widget as well.
TEST_F(TextBoxBinding, TextSetByCodeChangesOnceAndPutsTheCaretAtTheEnd) {
  QLineEdit* box = Line(m_form.txtQF);
  m_form.txtQF.SetText("75");
  EXPECT_EQ(box->text(), "75");
  EXPECT_EQ(box->cursorPosition(), 2);
  EXPECT_EQ(m_form.changes, (std::vector<std::string>{"75"}));
  m_form.txtQF.SetSelStart(0);
  m_form.txtQF.SetSelLength(1);
  EXPECT_EQ(box->selectedText(), "7");
}

// The widget counts a line end as one character and the control as two, so positions have to be
// converted. The caret ends at 6 + 4 + 6 + 2 + 1 = 19 in the control: "Step 1", two line ends,
// "Step 2", the typed line end and the x.
TEST_F(TextBoxBinding, AMultiLineBoxShowsLineFeedsAndKeepsCrLfAndCaretInTheModel) {
  auto* page = qobject_cast<QPlainTextEdit*>(m_toolkit.WidgetOf(m_form.txtCard));
  ASSERT_NE(page, nullptr);
  m_form.txtCard.SetText("Step 1\r\n\r\nStep 2");
  EXPECT_EQ(page->toPlainText(), "Step 1\n\nStep 2");
  page->setFocus();
  page->moveCursor(QTextCursor::End);
  QTest::keyClick(page, Qt::Key_Return);
  QTest::keyClicks(page, "x");
  EXPECT_EQ(m_form.txtCard.Text(), "Step 1\r\n\r\nStep 2\r\nx");
  EXPECT_EQ(m_form.txtCard.SelStart(), 19);
  EXPECT_EQ(m_form.changes.back(), "Step 1\r\n\r\nStep 2\r\nx");
}

// The text is set before the lock, and typing must then leave both the widget and the control
// unchanged.
TEST_F(TextBoxBinding, ALockedBoxTakesNoTyping) {
  m_form.txtCard.SetText("card");
  m_form.txtCard.SetLocked(true);
  auto* page = qobject_cast<QPlainTextEdit*>(m_toolkit.WidgetOf(m_form.txtCard));
  page->setFocus();
  QTest::keyClicks(page, "zz");
  EXPECT_EQ(page->toPlainText(), "card");
  EXPECT_EQ(m_form.txtCard.Text(), "card");
}

}  // namespace
