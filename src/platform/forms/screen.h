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
