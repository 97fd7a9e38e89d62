/*
 * Checks that forms buttons, check boxes, option buttons and labels appear as Qt widgets with the
 * right state, and that clicks come back as form events. A form's handlers write text into a log;
 * the fixture shows that form through a gui::QtToolkit and empties the log. A test then drives one
 * side, the control or its widget, and compares the other side and the whole log. Because the
 * whole log is compared, a doubled or missing event fails a test as surely as a wrong one.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

using Events = std::vector<std::string>;

class ButtonsForm : public forms::Form {
 public:
  // The handlers capture this, so the form has to stay at the address where it was built.
  ButtonsForm() : Form("frmButtons") {
    SetClientSize(8745, 6915);
    frameMenu.Move(30, 4170, 8685, 2175);
    frameMenu.SetBorderStyle(0);
    cmdSave.Move(1290, 60, 1095, 375);
    cmdSave.SetCaption("Save");
    cmdSave.SetToolTipText("Save the image");
    cmdSave.OnClick = [this] { events.push_back("cmdSave Click"); };
    chkLogging.Move(120, 600, 2000, 255);
    chkLogging.SetCaption("Enable logging");
    // The value is read inside the handler, so the log also shows that the control already holds
    // its new value when the click is raised.
    chkLogging.OnClick = [this] { events.push_back("chkLogging Click " + std::to_string(chkLogging.Value())); };
    optList.Move(5610, 150, 375, 375);
    optList.OnClick = [this] { events.push_back("optList Click"); };
    optReport.Move(6000, 150, 375, 345);
    optReport.OnClick = [this] { events.push_back("optReport Click"); };
    lblLink.Move(120, 1000, 3000, 255);
    // The tags are there on purpose: they would vanish from view if the caption were taken as rich
    // text.
    lblLink.SetCaption("<b>mailto:</b>");
    lblLink.OnClick = [this] { events.push_back("lblLink Click"); };
  }

  forms::Frame frameMenu{*this, "frameMenu"};
  // The frame is declared before this button, so it is fully built when its address is passed as
  // the container.
  forms::CommandButton cmdSave{*this, "cmdSave", &frameMenu};
  forms::CheckBox chkLogging{*this, "chkLogging"};
  forms::OptionButton optList{*this, "optList"};
  forms::OptionButton optReport{*this, "optReport"};
  forms::Label lblLink{*this, "lblLink"};
  Events events;
};

class ButtonBinding : public ::testing::Test {
 protected:
  // Clearing comes after Show, so that events raised while the form is built or shown don't count
  // in a test.
  void SetUp() override {
    m_form.Show();
    m_form.events.clear();
  }
  // The cast gives null when the control is bound to a widget of another class, so W also states
  // which widget class the test expects.
  template <class W>
  W* Widget(const forms::Control& control) {
    return qobject_cast<W*>(m_toolkit.WidgetOf(control));
  }

  // Declared before the form, so the toolkit is built first and destroyed last.
  gui::QtToolkit m_toolkit;
  ButtonsForm m_form;
};

// A pixel is 15 twips here: 1290 / 15 = 86 and 1095 / 15 = 73. The position counts from the frame,
// the button's parent, not from the form. The second Move reuses the same widget pointer, which
// shows that later changes reach the existing widget: 90 / 15 = 6.
TEST_F(ButtonBinding, AControlSitsAtItsTwipsGeometryInItsContainer) {
  QPushButton* save = Widget<QPushButton>(m_form.cmdSave);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->parentWidget(), m_toolkit.WidgetOf(m_form.frameMenu));
  EXPECT_EQ(save->geometry(), QRect(86, 4, 73, 25));  // 1290, 60, 1095, 375 twips, rounded to pixels
  EXPECT_EQ(save->text(), "Save");
  EXPECT_EQ(save->toolTip(), "Save the image");
  m_form.cmdSave.Move(90, 60, 1095, 375);
  EXPECT_EQ(save->geometry(), QRect(6, 4, 73, 25));
}

// Three clicks are tried and one is logged. The second meets a disabled button; the third comes
// after the button is enabled again but its frame is hidden, which hides the button too.
TEST_F(ButtonBinding, AButtonClickIsOneClickAndADisabledOrHiddenButtonTakesNone) {
  QPushButton* save = Widget<QPushButton>(m_form.cmdSave);
  QTest::mouseClick(save, Qt::LeftButton);
  m_form.cmdSave.SetEnabled(false);
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_FALSE(save->isEnabled());
  m_form.cmdSave.SetEnabled(true);
  m_form.frameMenu.SetVisible(false);
  EXPECT_FALSE(save->isVisible());
  // QAbstractButton::click() refuses a disabled button but not a hidden one, so the binding itself
  // has to drop this click.
  save->click();  // a widget behind a hidden container cannot be reached by a person either
  EXPECT_EQ(m_form.events, (Events{"cmdSave Click"}));
}

struct CheckCase {
  const char* name;
  int before;
  int after;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckBoxClick : public ButtonBinding, public ::testing::WithParamInterface<CheckCase> {};

// Setting the starting value by code can raise a click of its own, hence the second clear. From
// the greyed state a click leads to ticked, not to unticked. None of the cases ends greyed, so two
// Qt states are enough in the comparison.
TEST_P(CheckBoxClick, FollowsTheModelAndRaisesOneClick) {
  const CheckCase& c = GetParam();
  m_form.chkLogging.SetValue(c.before);
  m_form.events.clear();
  QCheckBox* box = Widget<QCheckBox>(m_form.chkLogging);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(m_form.chkLogging.Value(), c.after);
  EXPECT_EQ(box->checkState(), c.after == forms::vbChecked ? Qt::Checked : Qt::Unchecked);
  EXPECT_EQ(m_form.events, (Events{"chkLogging Click " + std::to_string(c.after)}));
}

INSTANTIATE_TEST_SUITE_P(States, CheckBoxClick,
                         ::testing::Values(CheckCase{"Unticked", forms::vbUnchecked, forms::vbChecked},
                                           CheckCase{"Ticked", forms::vbChecked, forms::vbUnchecked},
                                           CheckCase{"Greyed", forms::vbGrayed, forms::vbChecked}),
                         [](const ::testing::TestParamInfo<CheckCase>& param) {
                           // The returned text becomes part of the test's name, so case names must
                           // be unique and free of spaces and punctuation.
                           return std::string(param.param.name);
                         });

// A value set by code raises Click just as the mouse does; the 2 in the log is the value of
// vbGrayed.
TEST_F(ButtonBinding, ACheckBoxSetByCodeShowsTheGreyedStateAndClicksOnce) {
  m_form.chkLogging.SetValue(forms::vbGrayed);
  EXPECT_EQ(Widget<QCheckBox>(m_form.chkLogging)->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(m_form.events, (Events{"chkLogging Click 2"}));
}

// Both buttons sit directly on the form and so form one group. The log has one entry for the value
// set by code and one for the first mouse click. Neither the loss of the mark by optReport nor the
// second click on the checked optList adds another.
TEST_F(ButtonBinding, OptionButtonsOfOneContainerStayExclusiveAndACheckedOneStaysChecked) {
  QRadioButton* list = Widget<QRadioButton>(m_form.optList);
  QRadioButton* report = Widget<QRadioButton>(m_form.optReport);
  m_form.optReport.SetValue(true);
  QTest::mouseClick(list, Qt::LeftButton);
  EXPECT_TRUE(list->isChecked());
  EXPECT_FALSE(report->isChecked());
  QTest::mouseClick(list, Qt::LeftButton);
  EXPECT_TRUE(list->isChecked());
  EXPECT_TRUE(m_form.optList.Value());
  EXPECT_EQ(m_form.events, (Events{"optReport Click", "optList Click"}));
}

TEST_F(ButtonBinding, ALabelShowsItsCaptionAsTextAndClicksLikeALink) {
  QLabel* label = Widget<QLabel>(m_form.lblLink);
  EXPECT_EQ(label->text(), "<b>mailto:</b>");
  // With its default format QLabel guesses whether a text is rich and would render these tags as
  // bold.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(m_form.events, (Events{"lblLink Click"}));
}

}  // namespace
