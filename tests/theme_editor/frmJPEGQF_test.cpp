// The JPEG quality dialog: its key, text and scroll-bar rules keep the factor within 1 to 100,
// and the caller reads the scroll bar after the dialog closed.

#include "theme_editor/frmJPEGQF.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>

#include "forms/headless_toolkit.h"

namespace {

// Shows the dialog, lets `user` act on it, and returns what the caller then reads.
int RunDialog(forms::HeadlessToolkit& ui, const std::function<void(frmJPEGQF&)>& user) {
  frmJPEGQF dialog;
  // The script is queued before Show, because the modal dialog is played through while Show is
  // still running.
  ui.PlayModal<frmJPEGQF>([&](frmJPEGQF& shown) {
    user(shown);
    // A script may have closed the dialog itself, by Enter or by the frame. Only a dialog that is
    // still up gets the OK click, which ends the modal loop.
    if (shown.Visible()) shown.btnOK.UserClick();
  });
  dialog.Show(forms::vbModal);
  return dialog.vsQF.Value();
}

// With selectAll the keys replace the default 75; without it they act at the end of that text. The
// text and value fields are what the box and the bar must hold after the last key.
struct TypingCase {
  const char* name;
  bool selectAll;
  const char* keys;
  const char* text;
  int value;
};

// GoogleTest picks this overload up by argument-dependent lookup and prints the case name rather
// than the bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class frmJPEGQFTypingTest : public testing::TestWithParam<TypingCase> {};

TEST_P(frmJPEGQFTypingTest, KeepsTheBoxAndTheBarTogetherWithinOneToHundred) {
  forms::HeadlessToolkit ui;
  const TypingCase& c = GetParam();
  // Copied out while the dialog is shown, because the form is local to RunDialog and is gone once
  // that returns.
  std::string text;
  const int value = RunDialog(ui, [&](frmJPEGQF& dialog) {
    if (c.selectAll) dialog.txtQF.UserSelectAll();
    dialog.txtQF.UserType(c.keys);
    text = dialog.txtQF.Text();
    EXPECT_EQ(dialog.vsQF.Value(), c.value) << "the bar follows the box";
  });
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(value, c.value);
}

// Each key is judged as it arrives. "150" passes through 1 and 15, and the 0 that would make 150
// is taken back. "\b5" cuts 75 to 7 and makes it 75 again. "\b\b" empties the box, which then
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Keys, frmJPEGQFTypingTest,
                         testing::Values(TypingCase{"AThirdDigitBeyondHundredIsUndone", true, "150", "15", 15},
                                         TypingCase{"HundredIsAccepted", true, "100", "100", 100},
                                         TypingCase{"AFourthDigitIsUndone", true, "1000", "100", 100},
                                         TypingCase{"LettersAreIgnored", true, "8a0", "80", 80},
                                         TypingCase{"OnlyLettersKeepTheText", false, "q-.,", "75", 75},
                                         TypingCase{"ALoneZeroBecomesOne", true, "0", "1", 1},
                                         TypingCase{"ClearingTheBoxGivesOne", false, "\b\b", "1", 1},
                                         TypingCase{"DigitsAfterTheDefault", false, "\b5", "75", 75},
                                         TypingCase{"TypingOnAtTheEndBeyondHundred", false, "5", "75", 75}),
                         [](const testing::TestParamInfo<TypingCase>& param) { return std::string(param.param.name); });

// The start value is text because it is typed into the box; the bar follows it before the first
// click.
struct ArrowCase {
  const char* name;
  const char* start;
  bool up;
  int clicks;
  int value;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class frmJPEGQFArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(frmJPEGQFArrowTest, TheArrowsStepByOneWithinOneToHundred) {
  forms::HeadlessToolkit ui;
  const ArrowCase& c = GetParam();
  RunDialog(ui, [&](frmJPEGQF& dialog) {
    dialog.txtQF.UserSelectAll();
    dialog.txtQF.UserType(c.start);
    for (int i = 0; i < c.clicks; ++i) {
      // A step towards Min raises the value, so the Min end of the bar is the one that holds 100.
      if (c.up) {
        dialog.vsQF.UserLineTowardsMin();
      } else {
        dialog.vsQF.UserLineTowardsMax();
      }
    }
    EXPECT_EQ(dialog.vsQF.Value(), c.value);
    EXPECT_EQ(dialog.txtQF.Text(), std::to_string(c.value));
    EXPECT_TRUE(dialog.txtQF.HasFocus()) << "a change of the bar puts the focus in the box";
  });
}

// From 99 the first click gives 100 and the next two change nothing. From 2 the first click gives
// 1, and there it stays although the bar's own range goes down to 0.
INSTANTIATE_TEST_SUITE_P(Clicks, frmJPEGQFArrowTest,
                         testing::Values(ArrowCase{"UpRaises", "75", true, 1, 76},
                                         ArrowCase{"DownLowers", "75", false, 2, 73},
                                         ArrowCase{"UpStopsAtHundred", "99", true, 3, 100},
                                         ArrowCase{"DownStopsAtOne", "2", false, 3, 1}),
                         [](const testing::TestParamInfo<ArrowCase>& param) { return std::string(param.param.name); });

TEST(frmJPEGQFTest, OkHandsTheChosenFactorToTheCaller) {
  forms::HeadlessToolkit ui;
  EXPECT_EQ(RunDialog(ui,
                      [](frmJPEGQF& dialog) {
                        dialog.txtQF.UserSelectAll();
                        dialog.txtQF.UserType("90");
                        dialog.UserPressEnter();
                      }),
            90);
  // The script does nothing, so the OK click comes from RunDialog itself.
  EXPECT_EQ(RunDialog(ui, [](frmJPEGQF&) {}), 75) << "OK at once takes the default";
}

TEST(frmJPEGQFTest, ClosingByTheFrameLeavesTheDefault75) {
  forms::HeadlessToolkit ui;
  // The box held 20 when the frame was closed, yet the caller reads 75. From the value alone it
  // cannot tell this from OK on the default.
  EXPECT_EQ(RunDialog(ui,
                      [](frmJPEGQF& dialog) {
                        dialog.txtQF.UserSelectAll();
                        dialog.txtQF.UserType("20");
                        dialog.UserClose();
                      }),
            75);
}

TEST(frmJPEGQFTest, TheDialogHasItsTextsAndLayout) {
  forms::HeadlessToolkit ui;
  frmJPEGQF dialog;
  EXPECT_EQ(dialog.Caption(), "JPEG Quality Factor");
  EXPECT_EQ(dialog.ScaleWidth(), 4680);
  EXPECT_EQ(dialog.ScaleHeight(), 1920);
  EXPECT_EQ(dialog.Label1.Caption(),
            "One or more selected theme elements are using JPEG images. Please specify the quality factor to be used "
            "for the colorizer.");
  EXPECT_EQ(dialog.Label2.Caption(),
            "Note: Set value to 75 or higher to prevent image degradation when the theme is saved.");
  EXPECT_EQ(dialog.Label3.Caption(), "Quality Factor:");
  EXPECT_EQ(dialog.txtQF.Text(), "75");
  EXPECT_EQ(dialog.txtQF.ToolTipText(), "JPEG quality factor ( 1 - 100 )");
  EXPECT_EQ(dialog.vsQF.Value(), 75);
  // The smaller and larger ends are compared, so the check holds whichever way round the bar runs.
  EXPECT_EQ(std::min(dialog.vsQF.Min(), dialog.vsQF.Max()), 0);
  EXPECT_EQ(std::max(dialog.vsQF.Min(), dialog.vsQF.Max()), 100);
  // The default button is what lets Enter in the text box close the dialog with OK.
  EXPECT_TRUE(dialog.btnOK.Default());
  struct Placement {
    const forms::Control* control;
    int left, top, width, height;
  };
  // Positions are in the same units as ScaleWidth. The box ends at 2483 + 405 = 2888, which leaves
  // 15 before the bar at 2903.
  for (const Placement& p :
       {Placement{&dialog.Label1, 150, 60, 4395, 405}, Placement{&dialog.Label2, 150, 540, 4395, 405},
        Placement{&dialog.Label3, 1410, 1080, 1035, 225}, Placement{&dialog.txtQF, 2483, 1050, 405, 285},
        Placement{&dialog.vsQF, 2903, 1050, 195, 315}, Placement{&dialog.btnOK, 1823, 1470, 945, 375}}) {
    EXPECT_EQ(p.control->Left(), p.left) << p.control->Name();
    EXPECT_EQ(p.control->Top(), p.top) << p.control->Name();
    EXPECT_EQ(p.control->Width(), p.width) << p.control->Name();
    EXPECT_EQ(p.control->Height(), p.height) << p.control->Name();
  }
}

}  // namespace
