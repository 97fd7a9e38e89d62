/*
 * Checks a drop-down list combo box: when it raises Click, which text it accepts, and how its
 * current index moves as items are removed and inserted. Each test starts from the same three
 * items.
 */
#include "forms/combo_box.h"

#include <gtest/gtest.h>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct ThemeList : ShownWindow {
  ThemeList() {
    cmb.SetStyle(forms::vbComboDropdownList);
    for (const char* label : {"Blends", "Sumi Painting", "Willow"}) cmb.AddItem(label);
  }
  forms::ComboBox& cmb = window.cmb;
};

TEST(ComboBoxTest, ClickFollowsEveryChoiceByCodeOrByTheUser) {
  ThemeList f;
  std::vector<std::string> chosen;
  // Reads Text inside the handler, so the test also proves that the new choice is in place before
  // Click is raised.
  f.cmb.OnClick = [&] { chosen.push_back(f.cmb.Text()); };
  f.cmb.SetListIndex(0);
  f.cmb.UserSelect(2);
  f.cmb.SetText("Sumi Painting");
  EXPECT_EQ(chosen, (std::vector<std::string>{"Blends", "Willow", "Sumi Painting"}));
}

// Text can only pick an item that is in the list; any other raises error 383.
TEST(ComboBoxTest, ADropDownListTakesNoTextOfItsOwn) {
  ThemeList f;
  EXPECT_EQ(test_support::VbErrorOf([&] { f.cmb.SetText("Not a theme"); }).number, 383);
}

TEST(ComboBoxTest, RemovingTheCurrentItemLeavesNoneChosen) {
  ThemeList f;
  f.cmb.SetListIndex(1);
  f.cmb.RemoveItem(1);
  EXPECT_EQ(f.cmb.ListIndex(), -1);
  EXPECT_EQ(f.cmb.Text(), "");
  f.cmb.SetListIndex(1);
  // The choice follows its item, not its number: Willow is at 1 after the removal, and inserting
  // Arctic at 0 moves it to 2.
  f.cmb.AddItem("Arctic", 0);
  EXPECT_EQ(f.cmb.ListIndex(), 2);
  EXPECT_EQ(f.cmb.Text(), "Willow");
}

}  // namespace
