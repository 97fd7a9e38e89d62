/*
 * Checks the list box in its checkbox and standard styles: which events a tick raises, how the
 * current row and item data follow insertions and removals, and which VB error a bad index gives.
 * CheckList supplies three rows on a shown window, so rows 0 to 2 are valid throughout. The bad
 * index cases run as one parameterized test that builds a new list for each case.
 */
#include "forms/list_box.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct CheckList : ShownWindow {
  CheckList() {
    lst.SetStyle(forms::vbListBoxCheckbox);
    for (const char* key : {"active/banner", "active/bullet", "normal/banner"}) lst.AddItem(key);
    // A marker on the last row, so that a test can see the data travel with its row.
    lst.SetItemData(2, 7);
  }
  forms::ListBox& lst = window.lst;
};

// The first toggle makes row 1 current and so raises Click after ItemCheck. The second finds it
// current already and raises ItemCheck alone.
TEST(ListBoxTest, UserTickRaisesItemCheckThenMakesTheItemCurrent) {
  CheckList f;
  std::vector<std::string> events;
  f.lst.OnItemCheck = [&](int index) {
    events.push_back("ItemCheck " + std::to_string(index) + (f.lst.Selected(index) ? " on" : " off"));
  };
  f.lst.OnClick = [&] { events.push_back("Click " + std::to_string(f.lst.ListIndex())); };
  f.lst.UserToggleCheck(1);
  f.lst.UserToggleCheck(1);
  EXPECT_EQ(events, (std::vector<std::string>{"ItemCheck 1 on", "Click 1", "ItemCheck 1 off"}));
}

TEST(ListBoxTest, AnItemCheckHandlerCanTickOtherItemsOfTheGroup) {
  // The theme editor ticks every row of an image group (here rows 0 and 2) from inside ItemCheck.
  CheckList f;
  std::vector<int> checked;
  // The handler re-enters itself: ticking row 0 calls it with 0, it ticks row 2, and that calls it
  // with 2. The inner call sets both rows to the state they already have, which raises nothing, so
  // the recursion ends.
  f.lst.OnItemCheck = [&](int index) {
    checked.push_back(index);
    for (int i = 0; i < f.lst.ListCount(); ++i) {
      if (i != 1) f.lst.SetSelected(i, f.lst.Selected(index));
    }
  };
  f.lst.UserToggleCheck(0);
  EXPECT_TRUE(f.lst.Selected(0));
  EXPECT_FALSE(f.lst.Selected(1));
  EXPECT_TRUE(f.lst.Selected(2));
  EXPECT_EQ(checked, (std::vector<int>{0, 2})) << "no ItemCheck for an item that did not change";
}

// Inserting at 0 shifts the current row from 2 to 3 along with its data, and removing row 0 shifts
// it back. Removing the current row itself leaves none current, which is -1.
TEST(ListBoxTest, InsertedAndRemovedItemsKeepTheCurrentItemAndTheItemData) {
  CheckList f;
  f.lst.SetListIndex(2);
  f.lst.AddItem("first", 0);
  EXPECT_EQ(f.lst.NewIndex(), 0);
  EXPECT_EQ(f.lst.ListIndex(), 3);
  EXPECT_EQ(f.lst.ItemData(3), 7);
  f.lst.RemoveItem(0);
  EXPECT_EQ(f.lst.ListIndex(), 2);
  f.lst.RemoveItem(2);
  EXPECT_EQ(f.lst.ListIndex(), -1);
}

// Out-of-range scroll positions are clamped instead of raising an error: 99 becomes the last row,
// 2, and -5 becomes 0.
TEST(ListBoxTest, TopIndexStaysInsideTheList) {
  CheckList f;
  f.lst.SetTopIndex(99);
  EXPECT_EQ(f.lst.TopIndex(), 2);
  f.lst.UserScrollTo(-5);
  EXPECT_EQ(f.lst.TopIndex(), 0);
}

struct BadIndexCase {
  const char* name;
  std::function<void(forms::ListBox&)> act;
  int error;
};

void PrintTo(const BadIndexCase& c, std::ostream* os) { *os << c.name; }

class ListBoxBadIndexTest : public testing::TestWithParam<BadIndexCase> {};

TEST_P(ListBoxBadIndexTest, RaisesVbsError) {
  CheckList f;
  EXPECT_EQ(test_support::VbErrorOf([&] { GetParam().act(f.lst); }).number, GetParam().error);
}

// Index 3 is the first one past the three rows. The error number depends on the member used, not
// on how far off the index is.
INSTANTIATE_TEST_SUITE_P(
    Indexes, ListBoxBadIndexTest,
    testing::Values(BadIndexCase{"List", [](forms::ListBox& l) { (void)l.List(3); }, 381},
                    BadIndexCase{"ItemData", [](forms::ListBox& l) { (void)l.ItemData(-1); }, 381},
                    BadIndexCase{"Selected", [](forms::ListBox& l) { l.SetSelected(9, true); }, 381},
                    BadIndexCase{"ListIndex", [](forms::ListBox& l) { l.SetListIndex(3); }, 380},
                    BadIndexCase{"RemoveItem", [](forms::ListBox& l) { l.RemoveItem(3); }, 5}),
    [](const testing::TestParamInfo<BadIndexCase>& param) { return std::string(param.param.name); });

// Without check boxes, Selected is another view of ListIndex: selecting row 1 makes it current,
// and deselecting it leaves -1.
TEST(ListBoxTest, AStandardListSelectsThroughListIndex) {
  ShownWindow shown;
  forms::ListBox& lst = shown.window.lst;
  lst.AddItem("a.gif");
  lst.AddItem("b.gif");
  lst.SetSelected(1, true);
  EXPECT_EQ(lst.ListIndex(), 1);
  EXPECT_TRUE(lst.Selected(1));
  EXPECT_FALSE(lst.Selected(0));
  lst.SetSelected(1, false);
  EXPECT_EQ(lst.ListIndex(), -1);
}

}  // namespace
