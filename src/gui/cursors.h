#pragma once
// VB mouse pointers as Qt cursors: the hourglass is the busy cursor.

#include <QCursor>
#include <optional>

#include "forms/picture.h"

class QWidget;

namespace gui {

// The cursor for a MousePointer value; nothing for vbDefault (the widget's own cursor).
std::optional<QCursor> CursorFor(int mousePointer, const forms::MouseIcon& icon);

void ApplyMousePointer(QWidget& widget, int mousePointer, const forms::MouseIcon& icon);

// Screen.MousePointer: one application-wide override, replaced rather than stacked, so that
// one call with vbDefault always gives every window its own pointer back.
void SetApplicationPointer(int mousePointer);

}  // namespace gui
