#include "gui/text_offsets.h"

#include <gtest/gtest.h>

namespace {

TEST(TextOffsets, MultiLineTextsSwapCrLfForLf) {
  EXPECT_EQ(gui::WidgetText("a\r\nb\r\n", true), "a\nb\n");
  EXPECT_EQ(gui::ModelText("a\nb\n", true), "a\r\nb\r\n");
  EXPECT_EQ(gui::WidgetText("a\r\nb", false), "a\r\nb");
}

struct OffsetCase {
  const char* name;
  QString widgetText;
  bool multiLine;
  int widgetPosition;
  int modelPosition;
};

void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.name; }

class TextOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(TextOffset, CountsCharactersOfTheModelBothWays) {
  const OffsetCase& c = GetParam();
  EXPECT_EQ(gui::ModelOffset(c.widgetText, c.widgetPosition, c.multiLine), c.modelPosition);
  EXPECT_EQ(gui::WidgetOffset(c.widgetText, c.modelPosition, c.multiLine), c.widgetPosition);
}

// U+1F308 takes two UTF-16 units but is one character; a line break is two in the model.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextOffset,
    ::testing::Values(OffsetCase{"Plain", "abc", false, 2, 2}, OffsetCase{"AfterLineBreak", "ab\ncd", true, 4, 5},
                      OffsetCase{"BeforeLineBreak", "ab\ncd", true, 2, 2},
                      OffsetCase{"AfterSurrogatePair", QString::fromUtf8("a\U0001F308b"), false, 3, 2},
                      OffsetCase{"AtTheEnd", QString::fromUtf8("\u00e9t\u00e9"), false, 3, 3}),
    [](const ::testing::TestParamInfo<OffsetCase>& param) { return std::string(param.param.name); });

TEST(TextOffsets, APositionBeyondTheTextStopsAtItsEnd) {
  EXPECT_EQ(gui::WidgetOffset("ab\ncd", 99, true), 5);
  EXPECT_EQ(gui::ModelOffset("ab\ncd", 99, true), 6);
  EXPECT_EQ(gui::ModelLength("ab\ncd", true), 6);
  // Between the CR and the LF of a break the caret goes before the break.
  EXPECT_EQ(gui::WidgetOffset("ab\ncd", 3, true), 2);
}

}  // namespace
