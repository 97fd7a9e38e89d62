/*
 * Checks that forms list boxes and combo boxes stay in step with their Qt widgets in both
 * directions: ticks, current item, scroll position and choice. The form logs clicks and ticks, and
 * the fixture fills both controls after showing the form, then empties the log. Tests change the
 * control or the widget and look at the other side. Since a change on one side is passed to the
 * other, many tests also check that it isn't reported back as a second event.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

using Events = std::vector<std::string>;

class ListsForm : public forms::Form {
 public:
  ListsForm() : Form("frmLists") {
    SetClientSize(8000, 6000);
    lstImageNames.SetStyle(forms::vbListBoxCheckbox);
    lstImageNames.Move(60, 420, 2835, 1500);
    lstImageNames.OnClick = [this] { events.push_back("Click " + std::to_string(lstImageNames.ListIndex())); };
    // Selected(i) is read inside the handler, so "on" or "off" proves that the tick was stored
    // before the event was raised.
    lstImageNames.OnItemCheck = [this](int i) {
      events.push_back("ItemCheck " + std::to_string(i) + (lstImageNames.Selected(i) ? " on" : " off"));
    };
    cmbThemeLabel.SetStyle(forms::vbComboDropdownList);
    cmbThemeLabel.Move(660, 30, 2235, 315);
    cmbThemeLabel.OnClick = [this] { events.push_back("cmb Click " + cmbThemeLabel.Text()); };
  }

  forms::ListBox lstImageNames{*this, "lstImageNames"};
  forms::ComboBox cmbThemeLabel{*this, "cmbThemeLabel"};
  Events events;
};

class ListBinding : public ::testing::Test {
 protected:
  // The controls are filled after Show, so the items must reach existing widgets. Clearing the log
  // last keeps anything raised by the filling out of the tests.
  void SetUp() override {
    m_form.Show();
    for (const char* key : {"banner/image", "navbutton/horizontal", "navbutton/vertical"})
      m_form.lstImageNames.AddItem(key);
    for (const char* label : {"Blends", "Capsules", "Nature"}) m_form.cmbThemeLabel.AddItem(label);
    m_list = qobject_cast<QListWidget*>(m_toolkit.WidgetOf(m_form.lstImageNames));
    m_combo = qobject_cast<QComboBox*>(m_toolkit.WidgetOf(m_form.cmbThemeLabel));
    ASSERT_NE(m_list, nullptr);
    ASSERT_NE(m_combo, nullptr);
    m_form.events.clear();
  }

  gui::QtToolkit m_toolkit;
  ListsForm m_form;
  QListWidget* m_list = nullptr;
  QComboBox* m_combo = nullptr;
};

// The second call sets the value the item already has and must stay silent.
TEST_F(ListBinding, TicksSetByCodeShowAndRaiseOneItemCheck) {
  m_form.lstImageNames.SetSelected(1, true);
  m_form.lstImageNames.SetSelected(1, true);
  ASSERT_EQ(m_list->count(), 3);
  EXPECT_EQ(m_list->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(m_list->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(m_form.events, (Events{"ItemCheck 1 on"}));
}

// The click goes to the middle of the row, away from the tick box, so it chooses the item without
// ticking it. Space then ticks the current item without choosing it again.
TEST_F(ListBinding, AClickOnAnItemMakesItCurrentAndSpaceTicksItEachOnce) {
  const QRect second = m_list->visualItemRect(m_list->item(2));
  QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, second.center());
  QTest::keyClick(m_list, Qt::Key_Space);
  EXPECT_EQ(m_form.lstImageNames.ListIndex(), 2);
  EXPECT_TRUE(m_form.lstImageNames.Selected(2));
  EXPECT_EQ(m_list->item(2)->checkState(), Qt::Checked);
  EXPECT_EQ(m_form.events, (Events{"Click 2", "ItemCheck 2 on"}));
}

// Qt makes the first item current when a list without one gets the focus; Windows chooses
// nothing then.
TEST_F(ListBinding, TakingTheFocusChoosesNoItem) {
  // A widget gets the focus only in an active window, so the window is activated first, and
  // processEvents lets waiting focus events arrive.
  QApplication::setActiveWindow(m_toolkit.WindowOf(m_form));
  m_list->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // Without this check the test could pass merely because the list never got the focus.
  ASSERT_TRUE(m_list->hasFocus());
  // -1 means that no item is current.
  EXPECT_EQ(m_form.lstImageNames.ListIndex(), -1);
  EXPECT_TRUE(m_form.events.empty());
}

// The item at index 0 is both ticked and current. Inserting another at 0 pushes it to index 1, and
// its tick and its place as current item have to move with it.
TEST_F(ListBinding, TheListIsRebuiltWithItsTicksAndCurrentItem) {
  m_form.lstImageNames.SetSelected(0, true);
  m_form.lstImageNames.SetListIndex(0);
  m_form.lstImageNames.AddItem("bullets/list", 0);
  ASSERT_EQ(m_list->count(), 4);
  EXPECT_EQ(m_list->item(0)->text(), "bullets/list");
  EXPECT_EQ(m_list->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(m_list->currentRow(), 1);
  m_form.lstImageNames.Clear();
  EXPECT_EQ(m_list->count(), 0);
}

// With the three from SetUp the list has 43 items, far more than fit in its height of 1500 / 15 =
// 100 pixels. The scroll bar counts whole items here, so its value equals the index of the top
// item. Scrolling from either side raises no event.
TEST_F(ListBinding, TopIndexFollowsBothWays) {
  for (int i = 0; i < 40; ++i) m_form.lstImageNames.AddItem("item " + std::to_string(i));
  m_form.lstImageNames.SetTopIndex(10);
  EXPECT_EQ(m_list->verticalScrollBar()->value(), 10);
  m_list->verticalScrollBar()->setValue(20);
  EXPECT_EQ(m_form.lstImageNames.TopIndex(), 20);
  EXPECT_TRUE(m_form.events.empty());
}

// The first choice is made by code and the second imitates the user; each gives one click with the
// new text.
TEST_F(ListBinding, AComboChoiceClicksOnceAndCodeSelectionShowsWithOneClick) {
  m_form.cmbThemeLabel.SetListIndex(1);
  EXPECT_EQ(m_combo->currentIndex(), 1);
  m_combo->setCurrentIndex(2);  // as the popup does before it reports the choice
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
  // test emits it by hand.
  emit m_combo->activated(2);
  EXPECT_EQ(m_form.cmbThemeLabel.ListIndex(), 2);
  EXPECT_EQ(m_form.events, (Events{"cmb Click Capsules", "cmb Click Nature"}));
}

}  // namespace
