/*
 * Checks how a check box answers a user's click from each of its three states, and which values
 * code may assign to it. The click cases run as a parameterised test on a form that is already
 * shown.
 */
#include "forms/check_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct ClickCase {
  int before;
  int after;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.before << " to " << c.after; }

class CheckBoxClickTest : public testing::TestWithParam<ClickCase> {};

TEST_P(CheckBoxClickTest, AUserClickTicksOrUnticks) {
  ShownWindow shown;
  shown.window.chk.SetValue(GetParam().before);
  int clicks = 0;
  // Attached only after SetValue, because a change made by code raises Click as well and would be
  // counted.
  shown.window.chk.OnClick = [&] { ++clicks; };
  shown.window.chk.UserClick();
  EXPECT_EQ(shown.window.chk.Value(), GetParam().after);
  EXPECT_EQ(clicks, 1);
}

// The grayed state can be left by a click but not reached by one: it goes to checked, and from
// there the cycle is only between checked and unchecked.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxClickTest,
                         testing::Values(ClickCase{forms::vbUnchecked, forms::vbChecked},
                                         ClickCase{forms::vbChecked, forms::vbUnchecked},
                                         ClickCase{forms::vbGrayed, forms::vbChecked}));

// The accepted values run from 0 to 2, so -1 and 3 are the nearest ones outside on each side.
TEST(CheckBoxTest, OnlyTheThreeValuesAreAccepted) {
  ShownWindow shown;
  for (int value : {-1, 3}) {
    EXPECT_EQ(test_support::VbErrorOf([&] { shown.window.chk.SetValue(value); }).number, 380) << "value " << value;
  }
}

}  // namespace
