#pragma once
// What each of the program's pictures looks like.

#include <array>

#include "canvas.h"

namespace painter {

enum class NoticeKind { Stop, Question, Information };

Canvas PaintNoticeIcon(NoticeKind kind);  // 32 x 32, alpha
Canvas PaintLogo();                       // 96 x 96, opaque
Canvas PaintColourBand();                 // 397 x 7, opaque: the reference colours of the sliders
Canvas PaintToolbarButton();              // 20 x 20, only ToolbarPalette() colours
const std::array<Rgba, 16>& ToolbarPalette();

struct CursorArt {
  Canvas image;  // 32 x 32, black and white on transparent
  int hotspotX;
  int hotspotY;
};
CursorArt PaintLinkCursor();

// The web file dialog's 16 x 16 pictures: its image list and its tool buttons.
enum class WebDialogIcon { Web, ClosedFolder, OpenFolder, Image, NewFolder, ListView, ReportView, Explorer };
Canvas PaintWebDialogIcon(WebDialogIcon icon);  // alpha

}  // namespace painter
