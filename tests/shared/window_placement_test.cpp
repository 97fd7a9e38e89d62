/*
 * Checks that a window's state and rectangle survive being saved as settings and restored into a
 * new window. The settings go to the registry of a ScopedPrefix and the windows live in a headless
 * toolkit, so both are set up first in each test.
 */
#include "shared/window_placement.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/headless_toolkit.h"
#include "scoped_prefix.h"
#include "shared/settings.h"

namespace {
using namespace modSharedCode;

constexpr const char* kApp = "Image Tinctoria";

class PlacedWindow : public forms::Form {
 public:
  PlacedWindow() : Form("PlacedWindow") { SetClientSize(8745, 6915); }
};

// The default is a word no saved placement contains, so an absent value cannot pass for a stored
// one.
std::string Stored(const char* key) { return ReadSetting(kApp, "Window", key, "missing"); }

TEST(WindowPlacement, NothingStoredLeavesTheDesign) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  PlacedWindow window;
  // Taken from the form because the size given to its constructor is that of the client area, not
  // the outer size.
  const int width = window.Width();
  const int height = window.Height();
  RestoreWindowPlacement(window, kApp);
  EXPECT_EQ(window.Width(), width);
  EXPECT_EQ(window.Height(), height);
  EXPECT_EQ(window.WindowState(), forms::vbNormal);
}

TEST(WindowPlacement, ANormalWindowComesBackWhereItWasClosed) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  {
    // The inner block destroys the first window, so the second can learn its place only from the
    // settings.
    PlacedWindow window;
    window.Move(1500, 750, 9900, 8100);
    SaveWindowPlacement(window, kApp);
  }
  EXPECT_EQ(Stored("State"), "0");
  EXPECT_EQ(Stored("Left"), "1500");
  EXPECT_EQ(Stored("Width"), "9900");
  PlacedWindow window;
  RestoreWindowPlacement(window, kApp);
  EXPECT_EQ(window.Left(), 1500);
  EXPECT_EQ(window.Top(), 750);
  EXPECT_EQ(window.Width(), 9900);
  EXPECT_EQ(window.Height(), 8100);
}

TEST(WindowPlacement, AMaximisedWindowStoresItsNormalRectangleAndReopensMaximised) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  {
    PlacedWindow window;
    window.Move(1500, 750, 9900, 8100);
    window.SetWindowState(forms::vbMaximized);
    SaveWindowPlacement(window, kApp);
  }
  EXPECT_EQ(Stored("State"), "2");
  // The size stored is the one set before maximising, not that of the screen.
  EXPECT_EQ(Stored("Width"), "9900");
  EXPECT_EQ(Stored("Height"), "8100");
  PlacedWindow window;
  RestoreWindowPlacement(window, kApp);
  EXPECT_EQ(window.WindowState(), forms::vbMaximized);
  // Leaving the maximised state brings out the restored rectangle underneath.
  window.SetWindowState(forms::vbNormal);
  EXPECT_EQ(window.Width(), 9900);
}

TEST(WindowPlacement, ValuesBeyondSixteenBitsAreStoredAtTheEdgeAndUnreadableOnesIgnored) {
  test_support::ScopedPrefix prefix;
  forms::HeadlessToolkit ui;
  {
    PlacedWindow window;
    // 40000 and -40000 do not fit in 16 signed bits, so they are stored as 32767 and -32768.
    window.Move(40000, -40000, 9900, 8100);
    SaveWindowPlacement(window, kApp);
  }
  EXPECT_EQ(Stored("Left"), "32767");
  EXPECT_EQ(Stored("Top"), "-32768");
  // Neither a word for a width nor 7 for a state can be used. Each is ignored by itself, so the
  // stored Left is still applied.
  WriteSetting(kApp, "Window", "Width", "wide");
  WriteSetting(kApp, "Window", "State", "7");
  PlacedWindow window;
  const int width = window.Width();
  RestoreWindowPlacement(window, kApp);
  EXPECT_EQ(window.Width(), width);
  EXPECT_EQ(window.Left(), 32767);
  EXPECT_EQ(window.WindowState(), forms::vbNormal);
}

}  // namespace
