/*
 * Checks the list view's report columns, its click events, what survives an unload and the error
 * for a bad item index. FileList fills a shown window with two files, while the unload test builds
 * its own window because it must add a column before Load.
 */
#include "forms/list_view.h"

#include <gtest/gtest.h>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct FileList : ShownWindow {
  FileList() {
    lv.SetView(forms::lvwReport);
    lv.AddColumn("Image");
    lv.AddColumn("Type");
    for (const char* name : {"a.gif", "B.JPG"}) {
      lv.AddItem(name, "", "", "Image");
      // The text after the dot goes into column 1: for "a.gif" the dot is at 1, so substr(2) gives
      // "gif".
      lv.SetSubItem(lv.ListCount() - 1, 1, std::string(name).substr(std::string(name).find('.') + 1));
    }
  }
  forms::ListView& lv = window.lv;
};

TEST(ListViewTest, ItemsCarryTheirReportColumns) {
  FileList f;
  EXPECT_EQ(f.lv.Item(1).Text(), "B.JPG");
  EXPECT_EQ(f.lv.Item(1).SubItem(1), "JPG");
  // A column that was never filled reads as empty text, not as an error.
  EXPECT_EQ(f.lv.Item(1).SubItem(2), "");
  EXPECT_EQ(f.lv.Item(0).SmallIcon(), "Image");
}

TEST(ListViewTest, AClickOnAnItemSelectsItThenRaisesItemClickAndClick) {
  FileList f;
  std::vector<std::string> events;
  f.lv.OnItemClick = [&](const forms::ListItem& item) { events.push_back("ItemClick " + item.Text()); };
  f.lv.OnClick = [&] { events.push_back("Click " + (f.lv.SelectedItem() ? f.lv.SelectedItem()->Text() : "none")); };
  f.lv.UserClickItem(0);
  // A click on the empty area raises Click without ItemClick and leaves the selection alone, hence
  // the second "Click a.gif".
  f.lv.UserClickBesideItems();
  EXPECT_EQ(events, (std::vector<std::string>{"ItemClick a.gif", "Click a.gif", "Click a.gif"}));
}

TEST(ListViewTest, UnloadKeepsTheDesignedColumnsAndDropsTheItems) {
  forms::HeadlessToolkit ui;
  forms_test::TestWindow window;
  // Added before Load, so it counts as part of the design and outlives Unload. The item and the
  // view set after Load do not.
  window.lv.AddColumn("Image");
  window.Load();
  window.lv.AddItem("x.gif");
  window.lv.SetView(forms::lvwList);
  window.Unload();
  EXPECT_EQ(window.lv.ListCount(), 0);
  EXPECT_EQ(window.lv.Columns().size(), 1u);
  EXPECT_EQ(window.lv.View(), forms::lvwIcon);
}

TEST(ListViewTest, AnItemOutOfRangeIsError35600) {
  FileList f;
  EXPECT_EQ(test_support::VbErrorOf([&] { (void)f.lv.Item(2); }).number, 35600);
}

}  // namespace
