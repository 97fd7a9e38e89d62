/*
 * Checks how a VB style number is decoded into a message box request, without showing a box. Each
 * StyleCase goes through MakeMessageBoxRequest, and the test compares the offered results, the
 * icon, the default button and the result of closing the box. A separate test covers the fallback
 * for an empty title.
 */
#include "forms/msg_box.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One style sum and what it must decode to. A closeResult of 0 marks a box that offers several
// buttons but no Cancel, so closing it has no answer to give.
struct StyleCase {
  int style;
  std::vector<int> results;
  int icon;
  int defaultResult;
  int closeResult;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << "style " << c.style; }

class MsgBoxStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(MsgBoxStyleTest, DecodesButtonsIconAndDefault) {
  const StyleCase& c = GetParam();
  const forms::MessageBoxRequest request = forms::MakeMessageBoxRequest("text", c.style, "title");
  EXPECT_EQ(request.Results(), c.results);
  EXPECT_EQ(request.icon, c.icon);
  // defaultButton counts from 1, so it is reduced by one to index the results. With vbYesNo +
  // vbQuestion + vbDefaultButton2 it is 2, which picks index 1, vbNo.
  EXPECT_EQ(request.Results()[static_cast<std::size_t>(request.defaultButton - 1)], c.defaultResult);
  EXPECT_EQ(request.CloseResult(), c.closeResult);
}

using namespace forms;  // the VB constants read as in the windows' code
INSTANTIATE_TEST_SUITE_P(
    Styles, MsgBoxStyleTest,
    testing::Values(StyleCase{vbOKOnly + vbCritical, {vbOK}, vbCritical, vbOK, vbOK},
                    StyleCase{vbOKOnly + vbInformation, {vbOK}, vbInformation, vbOK, vbOK},
                    StyleCase{vbOKCancel + vbExclamation, {vbOK, vbCancel}, vbExclamation, vbOK, vbCancel},
                    StyleCase{vbYesNo + vbQuestion + vbDefaultButton2, {vbYes, vbNo}, vbQuestion, vbNo, 0},
                    StyleCase{vbYesNoCancel + vbQuestion, {vbYes, vbNo, vbCancel}, vbQuestion, vbYes, vbCancel},
                    StyleCase{vbYesNoCancel + vbDefaultButton3, {vbYes, vbNo, vbCancel}, 0, vbCancel, vbCancel},
                    StyleCase{vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, 0, vbAbort, 0},
                    StyleCase{vbRetryCancel + vbCritical, {vbRetry, vbCancel}, vbCritical, vbRetry, vbCancel},
                    // a default button the box does not have falls back to the first
                    StyleCase{vbYesNo + vbDefaultButton3, {vbYes, vbNo}, 0, vbYes, 0},
                    // an unknown button code shows OK only, as Windows does
                    StyleCase{7, {vbOK}, 0, vbOK, vbOK}));

TEST(MsgBoxTest, AnEmptyTitleShowsTheApplicationTitle) {
  forms::SetApplicationTitle("Tinctoria");
  EXPECT_EQ(forms::MakeMessageBoxRequest("x", 0, "").title, "Tinctoria");
  EXPECT_EQ(forms::MakeMessageBoxRequest("x", 0, "Save").title, "Save");
}

}  // namespace
