/*
 * Checks the scroll bar's range rules and its events. Arrow steps run as a parameterized test over
 * normal and reversed ranges, and the other tests set values directly, shrink the range or drag. A
 * drag is a run of UserScrollTo calls ended by UserRelease, and Change depends on comparing the
 * value at release with the one at the start of the drag.
 */
#include "forms/scroll_bar.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct ArrowCase {
  int min;
  int max;
  int start;
  bool towardsMin;
  int result;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
  *os << c.start << " in " << c.min << ".." << c.max << (c.towardsMin ? ", towards min" : ", towards max");
}

class ScrollBarArrowTest : public testing::TestWithParam<ArrowCase> {};

TEST_P(ScrollBarArrowTest, StepsTowardsTheEndAndStopsThere) {
  ShownWindow shown;
  forms::ScrollBar& vs = shown.window.vs;
  vs.SetMin(GetParam().min);
  vs.SetMax(GetParam().max);
  // Set after both ends of the range, because a value outside the current range raises error 380.
  vs.SetValue(GetParam().start);
  if (GetParam().towardsMin) {
    vs.UserLineTowardsMin();
  } else {
    vs.UserLineTowardsMax();
  }
  EXPECT_EQ(vs.Value(), GetParam().result);
}

// Steps go towards an end, not up or down: in 100..0 a step towards Min takes 75 to 76. At an end
// the value stays put.
INSTANTIATE_TEST_SUITE_P(Ranges, ScrollBarArrowTest,
                         testing::Values(ArrowCase{0, 100, 75, true, 74}, ArrowCase{0, 100, 75, false, 76},
                                         ArrowCase{0, 100, 0, true, 0}, ArrowCase{0, 100, 100, false, 100},
                                         // a bar that runs the other way: Min above Max
                                         ArrowCase{100, 0, 75, true, 76}, ArrowCase{100, 0, 75, false, 74},
                                         ArrowCase{100, 0, 100, true, 100}));

TEST(ScrollBarTest, AValueOutsideTheRangeIsError380) {
  ShownWindow shown;
  shown.window.vs.SetMax(100);
  // One step beyond each end of 0..100; the bar rejects such values instead of clamping them.
  for (int value : {-1, 101}) {
    EXPECT_EQ(test_support::VbErrorOf([&] { shown.window.vs.SetValue(value); }).number, 380) << "value " << value;
  }
}

TEST(ScrollBarTest, ShrinkingTheRangeMovesTheValueWithAChange) {
  ShownWindow shown;
  forms::ScrollBar& vs = shown.window.vs;
  vs.SetMax(500);
  vs.SetValue(400);
  int changes = 0;
  vs.OnChange = [&] { ++changes; };
  // The value 400 no longer fits, so it is pulled to 200 and Change is raised once, although no
  // user touched the bar.
  vs.SetMax(200);
  EXPECT_EQ(vs.Value(), 200);
  EXPECT_EQ(changes, 1);
}

TEST(ScrollBarTest, DraggingScrollsAndChangesOnRelease) {
  ShownWindow shown;
  forms::ScrollBar& vs = shown.window.vs;
  vs.SetMax(1000);
  std::vector<std::string> events;
  vs.OnScroll = [&] { events.push_back("Scroll"); };
  vs.OnChange = [&] { events.push_back("Change " + std::to_string(vs.Value())); };
  vs.UserScrollTo(10);
  vs.UserScrollTo(20);
  vs.UserRelease();
  // Setting the value without a drag raises Change at once, with no Scroll before it.
  vs.UserSetValue(30);
  EXPECT_EQ(events, (std::vector<std::string>{"Scroll", "Scroll", "Change 20", "Change 30"}));
}

// The first drag returns to 0 and reports nothing. The second goes from 0 to 40 and raises Change.
// The third starts at 40 and ends there, so it is silent, which fails if the start value is not
// taken anew for each drag.
TEST(ScrollBarTest, ADragBackToTheStartChangesNothingAndTheNextDragStartsAfresh) {
  ShownWindow shown;
  forms::ScrollBar& vs = shown.window.vs;
  vs.SetMax(100);
  std::vector<std::string> events;
  vs.OnChange = [&] { events.push_back("Change " + std::to_string(vs.Value())); };
  vs.UserScrollTo(40);
  vs.UserScrollTo(0);
  vs.UserRelease();
  vs.UserScrollTo(40);
  vs.UserRelease();
  vs.UserScrollTo(40);
  vs.UserRelease();
  EXPECT_EQ(events, (std::vector<std::string>{"Change 40"}));
}

// A release is valid only after a UserScrollTo. The message names the control, so a faulty script
// can be traced to it.
TEST(ScrollBarDeathTest, LettingGoWithoutADragFails) {
  EXPECT_DEATH(
      {
        ShownWindow shown;
        shown.window.vs.UserRelease();
      },
      "lets go of vs without dragging it");
}

}  // namespace
