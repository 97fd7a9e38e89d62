#include "colorizer/band_states.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace colorizer {
namespace {

// Long enough for a waiter to be past its spinning and asleep.
void LetThemSleep() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

// Each case is taken by waiters that spin first and by waiters that sleep at once: the pauses
// they spend.
class BandStateWaits : public testing::TestWithParam<int> {};

// Sleepers on one band that wait for different states: each is let go by its own state, none
// is left asleep by a state that lets another go first.
TEST_P(BandStateWaits, EachSleeperIsLetGoByTheStateItWaits) {
  BandStates states(2, BandStates::kWaiting);
  std::atomic<int> firstDone{0}, thirdDone{0};
  std::jthread first([&] { firstDone = states.WaitFor(0, 1, GetParam()) ? 1 : -1; });
  std::jthread third([&] { thirdDone = states.WaitFor(0, 3, GetParam()) ? 1 : -1; });
  LetThemSleep();
  EXPECT_EQ(firstDone, 0);
  states.Set(0, 1);
  first.join();
  EXPECT_EQ(firstDone, 1);
  LetThemSleep();
  EXPECT_EQ(thirdDone, 0) << "let go by a state short of its own";
  states.Set(0, 2);
  LetThemSleep();
  EXPECT_EQ(thirdDone, 0);
  states.Set(0, 3);
  third.join();
  EXPECT_EQ(thirdDone, 1);
  EXPECT_TRUE(states.Reached(0, 3));
  EXPECT_FALSE(states.Reached(1, 1));
}

// A failure lets every sleeper go, whatever it waits for, and says so.
TEST_P(BandStateWaits, AFailureLetsEverySleeperGo) {
  BandStates states(3, BandStates::kWaiting);
  std::atomic<int> failed{0};
  std::vector<std::jthread> sleepers;
  for (int band = 0; band < 3; ++band)
    for (int state = 1; state <= 2; ++state)
      sleepers.emplace_back([&, band, state] {
        if (!states.WaitFor(band, state, GetParam())) ++failed;
      });
  LetThemSleep();
  states.Fail();
  sleepers.clear();
  EXPECT_EQ(failed, 6);
  EXPECT_TRUE(states.Reached(1, 5)) << "a failed band counts as reached";
  states.Set(1, 2);
  EXPECT_FALSE(states.WaitFor(1, 2, GetParam())) << "a failed band stays failed";
}

INSTANTIATE_TEST_SUITE_P(Waiters, BandStateWaits, testing::Values(20000, 0),
                         [](const testing::TestParamInfo<int>& param) { return param.param ? "Spinning" : "Sleeping"; });

}  // namespace
}  // namespace colorizer
