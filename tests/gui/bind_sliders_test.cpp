/*
 * Checks how forms sliders and scroll bars turn Qt slider activity into Scroll and Change events.
 * While the thumb is held, each move to a new value gives a Scroll; letting go gives one Change if
 * the value differs from the one at the start. Keys, arrows and values set by code give a Change
 * without a Scroll. The handlers log the control's value at the time of the event, so the tests
 * check order and values together.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTest>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

// The brightness slider and a scroll bar as the editor windows have them; every event is
// written down with the value the control had when it was raised.
class SliderForm : public forms::Form {
 public:
  // The range is set before the value, so 100 already lies within 0 to 400. Many tests start from
  // this 100.
  SliderForm() : Form("frmSliders") {
    SetClientSize(8745, 2400);
    sld.Move(900, 150, 5955, 435);
    sld.SetMin(0);
    sld.SetMax(400);
    sld.SetValue(100);
    sld.SetLargeChange(20);
    sld.OnScroll = [this] { events.push_back("Scroll " + std::to_string(sld.Value())); };
    sld.OnChange = [this] { events.push_back("Change " + std::to_string(sld.Value())); };
    vs.Move(4110, 600, 255, 1500);
    vs.OnScroll = [this] { events.push_back("vs Scroll " + std::to_string(vs.Value())); };
    vs.OnChange = [this] { events.push_back("vs Change " + std::to_string(vs.Value())); };
  }

  forms::Slider sld{*this, "sld"};
  forms::ScrollBar vs{*this, "vs", forms::ScrollBar::Orientation::Vertical};
  std::vector<std::string> events;
};

class SliderBinding : public ::testing::Test {
 protected:
  // The casts are checked here, so a wrong widget class stops the test before its body uses the
  // pointer. The log is emptied last to leave out events from building and showing the form.
  void SetUp() override {
    m_form.Show();
    m_slider = qobject_cast<QSlider*>(m_toolkit.WidgetOf(m_form.sld));
    m_bar = qobject_cast<QScrollBar*>(m_toolkit.WidgetOf(m_form.vs));
    ASSERT_NE(m_slider, nullptr);
    ASSERT_NE(m_bar, nullptr);
    m_form.events.clear();
  }

  // Asks the style where it draws the thumb, in the slider's own coordinates. QSlider's own method
  // for filling the option is protected, so the fields that decide the place are copied by hand.
  // The mouse tests need this point because a press has to hit the thumb to start a drag.
  QPoint HandleCentre() const {
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    option.sliderPosition = m_slider->sliderPosition();
    option.sliderValue = m_slider->value();
    option.tickPosition = m_slider->tickPosition();
    return m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider).center();
  }

  using Events = std::vector<std::string>;

  gui::QtToolkit m_toolkit;
  SliderForm m_form;
  QSlider* m_slider = nullptr;
  QScrollBar* m_bar = nullptr;
};

// How many values a pixel is worth depends on the style's thumb and groove, so the test fixes no
// final number. It reads the value just before the release and expects the Change to carry the
// same one.
TEST_F(SliderBinding, DragWithTheMouseScrollsWhileMovingAndChangesOnceOnRelease) {
  const QPoint from = HandleCentre();
  QTest::mousePress(m_slider, Qt::LeftButton, {}, from);
  QTest::mouseMove(m_slider, from + QPoint(40, 0));
  QTest::mouseMove(m_slider, from + QPoint(90, 0));
  const int dragged = m_form.sld.Value();
  QTest::mouseRelease(m_slider, Qt::LeftButton, {}, from + QPoint(90, 0));

  ASSERT_GT(dragged, 100);
  ASSERT_GE(m_form.events.size(), 2u);
  EXPECT_EQ(m_form.events.back(), "Change " + std::to_string(dragged));
  // All entries but the last must be scrolls. Writing i + 1 < size avoids subtracting from an
  // unsigned size, and rfind with position 0 tests for a prefix.
  for (std::size_t i = 0; i + 1 < m_form.events.size(); ++i)
    EXPECT_EQ(m_form.events[i].rfind("Scroll ", 0), 0u) << m_form.events[i];
  EXPECT_EQ(m_slider->value(), dragged);
}

// The value starts at 100 and the log follows each position, with -30 arriving as the minimum 0.
// No Change appears between the scrolls, and the one at the end has the last position.
TEST_F(SliderBinding, TheSignalsOfADragGiveScrollsAndOneChange) {
  m_slider->setSliderDown(true);
  m_slider->setSliderPosition(150);
  m_slider->setSliderPosition(-30);  // clamped by the widget, as by the control
  m_slider->setSliderPosition(220);
  m_slider->setSliderDown(false);
  EXPECT_EQ(m_form.events, (Events{"Scroll 150", "Scroll 0", "Scroll 220", "Change 220"}));
}

// The moves to 180 and back to 100 are both reported as scrolls, but the release finds the value
// the drag began with and raises no Change.
TEST_F(SliderBinding, ADragBackToTheStartingValueChangesNothing) {
  m_slider->setSliderDown(true);
  m_slider->setSliderPosition(180);
  m_slider->setSliderPosition(100);
  m_slider->setSliderDown(false);
  EXPECT_EQ(m_form.events, (Events{"Scroll 180", "Scroll 100"}));
}

TEST_F(SliderBinding, APressThatNeverMovesTheThumbIsNoDrag) {
  const QPoint at = HandleCentre();
  QTest::mousePress(m_slider, Qt::LeftButton, {}, at);
  QTest::mouseRelease(m_slider, Qt::LeftButton, {}, at);
  EXPECT_TRUE(m_form.events.empty());
  EXPECT_EQ(m_form.sld.Value(), 100);
}

// Right adds the small step, 100 + 1 = 101, and Page Up adds the large change of 20 set by the
// form, giving 121.
TEST_F(SliderBinding, KeyboardAndPageStepsChangeWithoutScrolling) {
  m_slider->setFocus();
  QTest::keyClick(m_slider, Qt::Key_Right);
  QTest::keyClick(m_slider, Qt::Key_PageUp);
  EXPECT_EQ(m_form.events, (Events{"Change 101", "Change 121"}));
  EXPECT_EQ(m_form.sld.Value(), 121);
}

// The second call sets the same value and raises nothing. Both value and sliderPosition are
// compared because a QSlider without tracking can hold two different numbers there.
TEST_F(SliderBinding, ValueSetByCodeChangesOnceAndMovesTheWidget) {
  m_form.sld.SetValue(250);
  m_form.sld.SetValue(250);
  EXPECT_EQ(m_form.events, (Events{"Change 250"}));
  EXPECT_EQ(m_slider->value(), 250);
  EXPECT_EQ(m_slider->sliderPosition(), 250);
}

TEST_F(SliderBinding, RangeAndStepsReachTheWidget) {
  m_form.sld.SetMin(-180);
  m_form.sld.SetMax(180);
  m_form.sld.SetSmallChange(5);
  EXPECT_EQ(m_slider->minimum(), -180);
  EXPECT_EQ(m_slider->maximum(), 180);
  EXPECT_EQ(m_slider->singleStep(), 5);
  // The 20 is the large change from the form's constructor, which a new range must leave alone.
  EXPECT_EQ(m_slider->pageStep(), 20);
  // Without tracking, QSlider keeps its value unchanged during a drag and updates it on release,
  // while sliderPosition follows the thumb.
  EXPECT_FALSE(m_slider->hasTracking());
}

// The arrow step goes from 0 to 10 at once, as a Change. The drag then scrolls through 120 and 140
// and ends with one Change. The log is cleared after the range is set, so only these actions
// count.
TEST_F(SliderBinding, ScrollBarArrowsChangeAndItsDragScrollsThenChangesOnce) {
  m_form.vs.SetMax(300);
  m_form.vs.SetSmallChange(10);
  m_form.events.clear();
  m_bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  m_bar->setSliderDown(true);
  m_bar->setSliderPosition(120);
  m_bar->setSliderPosition(140);
  m_bar->setSliderDown(false);
  EXPECT_EQ(m_form.events, (Events{"vs Change 10", "vs Scroll 120", "vs Scroll 140", "vs Change 140"}));
}

// Min stays at the top: the up arrow and the Up key move towards it, and dragging the thumb
// down moves towards Max.
TEST_F(SliderBinding, ScrollBarWithMinAboveMaxKeepsMinAtTheTop) {
  // The widget's top end stands for 100 and its bottom end for 0. Starting at 30, two steps up
  // give 31 and 32, although Qt calls the up arrow a subtraction. The widget's maximum is its
  // bottom end, which the control reads as 0.
  m_form.vs.SetMin(100);
  m_form.vs.SetMax(0);
  m_form.vs.SetValue(30);
  m_form.events.clear();
  m_bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the up arrow
  m_bar->setFocus();
  QTest::keyClick(m_bar, Qt::Key_Up);
  m_bar->setSliderDown(true);
  m_bar->setSliderPosition(m_bar->maximum());  // the thumb at the bottom
  m_bar->setSliderDown(false);
  EXPECT_EQ(m_form.events, (Events{"vs Change 31", "vs Change 32", "vs Scroll 0", "vs Change 0"}));
}

}  // namespace
