// Typing goes through KeyPress (which may drop or change a key), then the edit, then Change.

#include "forms/text_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_window.h"

namespace {

using forms_test::ShownWindow;

// One typing run. maxLength 0 sets no limit, as {"75", "1", 0} giving "751" shows, and any other
// value counts characters rather than bytes: "é€" takes five bytes in UTF-8 yet fits a limit of 2.
struct TypeCase {
  const char* start;
  bool selectAll;
  const char* keys;
  int maxLength;
  const char* result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TypeCase. Wrapping the pointers in std::string prints quoted, escaped text, so a "\b" stays
// readable.
void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.start)) << (c.selectAll ? " selected" : "") << ", typed "
      << testing::PrintToString(std::string(c.keys));
}

class TextBoxTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(TextBoxTypeTest, EditsAtTheCaret) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  txt.SetMaxLength(GetParam().maxLength);
  txt.SetText(GetParam().start);
  // Without this step the caret stands at the end of the text just set, so the keys append there.
  if (GetParam().selectAll) txt.UserSelectAll();
  txt.UserType(GetParam().keys);
  EXPECT_EQ(txt.Text(), GetParam().result);
}

// With "ab", keys "cde" and limit 3, only the c fits. The full "abc" still takes an x because the
// key replaces the selection and so shortens the text first.
INSTANTIATE_TEST_SUITE_P(Keys, TextBoxTypeTest,
                         testing::Values(TypeCase{"75", false, "1", 0, "751"}, TypeCase{"75", true, "150", 0, "150"},
                                         TypeCase{"75", false, "\b", 0, "7"}, TypeCase{"75", false, "\b\b\b", 0, ""},
                                         TypeCase{"75", true, "\b", 0, ""}, TypeCase{"ab", false, "cde", 3, "abc"},
                                         TypeCase{"abc", true, "x", 3, "x"},
                                         TypeCase{"Zürich", false, "\b", 0, "Züric"},
                                         TypeCase{"", false, "é€", 2, "é€"}, TypeCase{"", false, "é€x", 2, "é€"}));

TEST(TextBoxTest, KeyPressCanDropOrChangeKeysBeforeTheTextChanges) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  std::vector<std::string> seen;
  txt.OnKeyPress = [&](int& key) {
    seen.push_back(txt.Text());
    // The key comes by reference: writing 0 drops it, and another value is typed instead.
    if (key == 'x') key = 0;
    if (key == 'a') key = 'A';
  };
  int changes = 0;
  txt.OnChange = [&] { ++changes; };
  txt.UserType("xa1");
  EXPECT_EQ(txt.Text(), "A1");
  EXPECT_EQ(changes, 2) << "a dropped key changes nothing";
  EXPECT_EQ(seen, (std::vector<std::string>{"", "", "A"})) << "KeyPress sees the text before the key";
}

TEST(TextBoxTest, AChangeHandlerThatPutsTheOldTextBackWins) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  std::string previous;
  txt.OnKeyPress = [&](int&) { previous = txt.Text(); };
  txt.OnChange = [&] {
    // The third key makes "150", three characters, so the handler restores the "15" saved at
    // KeyPress. The restored text has length 2, so a nested Change would stop at this test.
    if (txt.Text().size() > 2) txt.SetText(previous);
  };
  txt.UserType("150");
  EXPECT_EQ(txt.Text(), "15");
}

TEST(TextBoxTest, CodeIsNotLimitedByMaxLengthButTheCaretGoesToTheEnd) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  txt.SetMaxLength(3);
  txt.SetText("abcdef");
  EXPECT_EQ(txt.Text(), "abcdef");
  EXPECT_EQ(txt.SelStart(), 6);
  // The six characters set by code already exceed the limit of 3, so a typed key finds no room.
  txt.UserType("g");
  EXPECT_EQ(txt.Text(), "abcdef");
}

TEST(TextBoxTest, ALockedBoxRaisesKeyPressButKeepsItsText) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  txt.SetText("card");
  txt.SetLocked(true);
  int keys = 0;
  txt.OnKeyPress = [&](int&) { ++keys; };
  txt.UserType("zz");
  EXPECT_EQ(txt.Text(), "card");
  // Both keys reach the handler although the lock then keeps them out of the text.
  EXPECT_EQ(keys, 2);
}

TEST(TextBoxTest, AToolkitThatEditsItselfReportsKeysAndTheEditedText) {
  ShownWindow shown;
  forms::TextBox& txt = shown.window.txt;
  txt.OnKeyPress = [](int& key) {
    if (key < '0' || key > '9') key = 0;
  };
  // UserKeyPress returns the key as the handler left it, with 0 for a dropped one, and does not
  // edit the text itself.
  EXPECT_EQ(txt.UserKeyPress('q'), 0);
  EXPECT_EQ(txt.UserKeyPress('4'), '4');
  int changes = 0;
  txt.OnChange = [&] { ++changes; };
  txt.UserEdited("4", 1, 0);
  // The text is still "4" and only the selection differs, so Change stays at one while SelLength
  // becomes 1.
  txt.UserEdited("4", 0, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(txt.SelLength(), 1);
}

}  // namespace
