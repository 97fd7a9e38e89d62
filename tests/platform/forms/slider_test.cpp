// The slider's two notifications: Scroll while dragged, Change once the value has changed.

#include "forms/slider.h"

#include <gtest/gtest.h>

#include "forms/toolkit.h"
#include "test_window.h"

namespace {

using forms_test::ShownWindow;

// A slider from -180 to 180 that starts at 0 and logs its events with the value at that moment.
// The handlers capture this, so a fixture must stay where it was built.
struct SliderFixture : ShownWindow {
  SliderFixture() {
    sld.SetMin(-180);
    sld.SetMax(180);
    sld.OnScroll = [this] { events.push_back("Scroll " + std::to_string(sld.Value())); };
    sld.OnChange = [this] {
      events.push_back("Change " + std::to_string(sld.Value()));
      // Taken inside the handler because the capture is gone once UserRelease returns. It keeps
      // the state at the latest Change.
      heldCapture = forms::GetCapture() == &sld;
    };
  }
  forms::Slider& sld = window.sld;
  std::vector<std::string> events;
  bool heldCapture = false;
};

TEST(SliderTest, DraggingScrollsContinuouslyAndChangesOnceOnRelease) {
  SliderFixture f;
  f.sld.UserScrollTo(30);
  f.sld.UserScrollTo(90);
  f.sld.UserScrollTo(180);
  f.sld.UserRelease();
  EXPECT_EQ(f.events, (std::vector<std::string>{"Scroll 30", "Scroll 90", "Scroll 180", "Change 180"}));
  EXPECT_TRUE(f.heldCapture) << "Change comes while the slider still holds the mouse";
  EXPECT_EQ(forms::GetCapture(), nullptr);
}

TEST(SliderTest, ADragBackToTheStartChangesNothing) {
  SliderFixture f;
  f.sld.UserScrollTo(45);
  f.sld.UserScrollTo(0);
  f.sld.UserRelease();
  EXPECT_EQ(f.events, (std::vector<std::string>{"Scroll 45", "Scroll 0"}));
}

// The second drag goes from 10 to 20 and back. It is silent on release because it is compared with
// 10, the value it found, and not with the 0 of the first drag.
TEST(SliderTest, EachDragStartsFromTheValueItFinds) {
  SliderFixture f;
  f.sld.UserScrollTo(10);
  f.sld.UserRelease();
  f.sld.UserScrollTo(20);
  f.sld.UserScrollTo(10);
  f.sld.UserRelease();
  EXPECT_EQ(f.events, (std::vector<std::string>{"Scroll 10", "Change 10", "Scroll 20", "Scroll 10"}));
}

TEST(SliderDeathTest, LettingGoWithoutADragFails) {
  EXPECT_DEATH(
      {
        SliderFixture f;
        f.sld.UserRelease();
      },
      "lets go of sld without dragging it");
}

// Out-of-range values are clamped, not refused, whether they come from code, a step or a drag: 500
// and 400 become 180, and -999 becomes -180. The drag starts at -180, so its release counts as a
// change.
TEST(SliderTest, ValuesAreKeptInsideTheRange) {
  SliderFixture f;
  f.sld.SetValue(500);
  f.sld.UserStepTo(-999);
  f.sld.UserScrollTo(400);
  f.sld.UserRelease();
  EXPECT_EQ(f.events, (std::vector<std::string>{"Change 180", "Change -180", "Scroll 180", "Change 180"}));
}

TEST(SliderTest, NarrowingTheRangePullsTheValueInWithoutEvents) {
  SliderFixture f;
  f.sld.SetValue(150);
  // Setting 150 has logged a Change of its own, which must not be mistaken for one from SetMax.
  f.events.clear();
  // Pulls 150 down to 100 silently, unlike the scroll bar, which raises Change when its range
  // shrinks past the value.
  f.sld.SetMax(100);
  EXPECT_EQ(f.sld.Value(), 100);
  EXPECT_TRUE(f.events.empty());
}

}  // namespace
