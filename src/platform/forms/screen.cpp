/*
 * Answers the Screen queries from the current toolkit on each call and works out the frame around
 * a form. The mouse pointer is the one value remembered here, and setting it also passes it to the
 * toolkit.
 */
#include "forms/screen.h"

#include "forms/constants.h"
#include "forms/toolkit.h"

namespace forms {

namespace {

int g_screenPointer = 0;

// In pixels: a sizable border of 4, a fixed one of 3, and a caption bar of 19.
constexpr int kSizableBorder = 4;
constexpr int kFixedBorder = 3;
constexpr int kCaption = 19;

}  // namespace

int Screen::Width() { return CurrentToolkit().GetScreen().widthTwips; }
int Screen::Height() { return CurrentToolkit().GetScreen().heightTwips; }
int Screen::TwipsPerPixelX() { return CurrentToolkit().GetScreen().twipsPerPixelX; }
int Screen::TwipsPerPixelY() { return CurrentToolkit().GetScreen().twipsPerPixelY; }
int Screen::MousePointer() { return g_screenPointer; }

void Screen::SetMousePointer(int pointer) {
  g_screenPointer = pointer;
  CurrentToolkit().SetScreenMousePointer(pointer);
}

FrameInsets WindowsFrame(int borderStyle, const ScreenMetrics& screen) {
  if (borderStyle == vbBSNone) return {};
  const int border = borderStyle == vbSizable ? kSizableBorder : kFixedBorder;
  const int x = screen.twipsPerPixelX;
  const int y = screen.twipsPerPixelY;
  // At 15 twips per pixel a sizable window gets 60 at the left, right and bottom and (4 + 19) * 15
  // = 345 at the top; a fixed one gets 45 and 330.
  return {border * x, (border + kCaption) * y, border * x, border * y};
}

void DoEvents() { CurrentToolkit().ProcessEvents(); }

}  // namespace forms
