/*
 * Translates mouse pointer values into Qt cursors and sets them on one widget or the whole
 * application. Both setters take an empty result from CursorFor as an order to remove what was
 * set.
 */
#include "gui/cursors.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include "forms/constants.h"
#include "gui/picture_image.h"

namespace gui {

std::optional<QCursor> CursorFor(int mousePointer, const forms::MouseIcon& icon) {
  switch (mousePointer) {
    case forms::vbArrow:
      return QCursor(Qt::ArrowCursor);
    case forms::vbHourglass:
      return QCursor(Qt::WaitCursor);
    case forms::vbCustom:
      // Without an image a custom pointer counts as no cursor.
      if (icon && icon->image) {
        return QCursor(QPixmap::fromImage(ToQImage(*icon->image)), icon->hotspotX, icon->hotspotY);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void ApplyMousePointer(QWidget& widget, int mousePointer, const forms::MouseIcon& icon) {
  if (const auto cursor = CursorFor(mousePointer, icon))
    widget.setCursor(*cursor);
  else
    widget.unsetCursor();
}

void SetApplicationPointer(int mousePointer) {
  // Tells whether an override set here is in place, so that restore is called only to match it.
  static bool overriding = false;
  const auto cursor = CursorFor(mousePointer, {});
  if (cursor && overriding) {
    QGuiApplication::changeOverrideCursor(*cursor);
  } else if (cursor) {
    QGuiApplication::setOverrideCursor(*cursor);
    overriding = true;
  } else if (overriding) {
    QGuiApplication::restoreOverrideCursor();
    overriding = false;
  }
}

}  // namespace gui
