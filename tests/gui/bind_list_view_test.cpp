/*
 * Checks that a forms::ListView shows its items in Qt and reports clicks in the right order. The
 * control is bound to a stacked widget that holds a tree for the report view and a list for the
 * list view. The fixture fills the control once and keeps pointers to both pages, and the tests
 * switch the view, click in a page's viewport and read the form's log.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

using Events = std::vector<std::string>;

// The web dialog's file list.
class FilesForm : public forms::Form {
 public:
  FilesForm() : Form("frmFiles") {
    SetClientSize(3675, 3465);
    lvFiles.Move(0, 0, 3675, 3465);
    lvFiles.AddColumn("Image", 2000);
    lvFiles.AddColumn("Type", 1000);
    lvFiles.SetView(forms::lvwReport);
    // The log takes the item's text, so a test sees which item was reported and not just that one
    // was.
    lvFiles.OnItemClick = [this](const forms::ListItem& item) { events.push_back("ItemClick " + item.Text()); };
    lvFiles.OnClick = [this] { events.push_back("Click"); };
  }

  forms::ListView lvFiles{*this, "lvFiles"};
  Events events;
};

class ListViewBinding : public ::testing::Test {
 protected:
  // Items are added after Show, so they have to reach widgets that already exist. The log is not
  // cleared here, so the tests' expected events also show that filling the list raises none.
  void SetUp() override {
    m_form.Show();
    for (const auto& [name, type] : {std::pair{"a.gif", "GIF"}, std::pair{"B.JPG", "JPG"}}) {
      m_form.lvFiles.AddItem(name, "", "", "Image");
      // Each new item is expected at the end, so its index is the count minus one. Sub-item 1
      // belongs to the second column; column 0 shows the item's own text.
      m_form.lvFiles.SetSubItem(m_form.lvFiles.ListCount() - 1, 1, type);
    }
    auto* stack = qobject_cast<QStackedWidget*>(m_toolkit.WidgetOf(m_form.lvFiles));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a null
    // stack.
    ASSERT_NE(stack, nullptr);
    m_report = stack->findChild<QTreeWidget*>();
    m_list = stack->findChild<QListWidget*>();
  }

  gui::QtToolkit m_toolkit;
  FilesForm m_form;
  QTreeWidget* m_report = nullptr;
  QListWidget* m_list = nullptr;
};

TEST_F(ListViewBinding, TheReportViewShowsTheColumnsAndSubItems) {
  ASSERT_TRUE(m_report->isVisible());
  EXPECT_EQ(m_report->headerItem()->text(0), "Image");
  EXPECT_EQ(m_report->headerItem()->text(1), "Type");
  // 2000 / 15 = 133.3, which becomes 133 pixels.
  EXPECT_EQ(m_report->columnWidth(0), 133);  // 2000 twips
  ASSERT_EQ(m_report->topLevelItemCount(), 2);
  EXPECT_EQ(m_report->topLevelItem(1)->text(0), "B.JPG");
  EXPECT_EQ(m_report->topLevelItem(1)->text(1), "JPG");
}

// Mouse events go to the viewport, since visualItemRect gives its coordinates. The second click
// lands 5 pixels above the bottom edge, below the two rows, and leaves the selection at index 1.
TEST_F(ListViewBinding, AClickOnAnItemIsItemClickThenClickAndBesideTheItemsOnlyClick) {
  const QPoint second = m_report->visualItemRect(m_report->topLevelItem(1)).center();
  QTest::mouseClick(m_report->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseClick(m_report->viewport(), Qt::LeftButton, {}, QPoint(10, m_report->viewport()->height() - 5));
  EXPECT_EQ(m_form.events, (Events{"ItemClick B.JPG", "Click", "Click"}));
  EXPECT_EQ(m_form.lvFiles.SelectedIndex(), 1);
}

// The selection is made while the report is showing and must carry over to the other page.
// Selecting by code and changing the view add nothing to the log: its two entries come from the
// mouse click alone.
TEST_F(ListViewBinding, TheListViewShowsTheSameItemsAndTheSelection) {
  m_form.lvFiles.SetSelectedIndex(1);
  m_form.lvFiles.SetView(forms::lvwList);
  ASSERT_TRUE(m_list->isVisible());
  ASSERT_EQ(m_list->count(), 2);
  EXPECT_EQ(m_list->item(0)->text(), "a.gif");
  EXPECT_EQ(m_list->currentRow(), 1);
  QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, m_list->visualItemRect(m_list->item(0)).center());
  EXPECT_EQ(m_form.events, (Events{"ItemClick a.gif", "Click"}));
}

}  // namespace
