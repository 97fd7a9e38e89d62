#include "forms/screen.h"

#include "forms/toolkit.h"

namespace forms {

namespace {

int g_screenPointer = 0;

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

void DoEvents() { CurrentToolkit().ProcessEvents(); }

}  // namespace forms
