/*
 * Checks that choosing an option button clears its siblings in the same container, leaves other
 * containers alone and raises Click just when the choice changes.
 */
#include "forms/option_button.h"

#include <gtest/gtest.h>

#include "test_window.h"

namespace {

using forms_test::ShownWindow;

TEST(OptionButtonTest, ChoosingOneClearsTheOthersOfItsContainerOnly) {
  ShownWindow shown;
  auto& w = shown.window;
  w.optElsewhere.SetValue(true);
  int clicks = 0;
  w.opt1.OnClick = [&] { ++clicks; };
  w.opt0.UserClick();
  w.opt1.UserClick();
  // Already chosen, so the count stays at 1.
  w.opt1.UserClick();
  EXPECT_FALSE(w.opt0.Value());
  EXPECT_TRUE(w.opt1.Value());
  EXPECT_TRUE(w.optElsewhere.Value()) << "another container is another group";
  EXPECT_EQ(clicks, 1);
}

}  // namespace
