#pragma once
// VB's Screen object and DoEvents, over the current toolkit.

namespace forms {

struct ScreenMetrics {
  int widthTwips = 1024 * 15;
  int heightTwips = 768 * 15;
  int twipsPerPixelX = 15;  // 96 dots per inch
  int twipsPerPixelY = 15;
};

// The frame a toolkit draws around a form's client area, in twips.
struct FrameInsets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The frame Windows 2000's classic look draws around a window of this border style (vbSizable,
// vbFixedDialog, ...). Every toolkit measures a form's outer size with it, so that a stored
// placement means the same before a window is on the screen and after, whatever frame a
// window manager gives it.
FrameInsets WindowsFrame(int borderStyle, const ScreenMetrics& screen);

class Screen {
 public:
  static int Width();
  static int Height();
  static int TwipsPerPixelX();
  static int TwipsPerPixelY();
  // Over every window of the process; vbDefault gives each window its own pointer back.
  static int MousePointer();
  static void SetMousePointer(int pointer);
};

// Lets the toolkit handle what is pending (repaints above all), as VB's DoEvents.
void DoEvents();

}  // namespace forms
