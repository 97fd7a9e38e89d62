#include "gui/widget_snapshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace gui {

bool SaveWidgetPng(QWidget& widget, const std::string& nativePath) {
  // Pending layout and paint events must run first, or the grab shows a half-built window.
  QCoreApplication::processEvents();
  const QPixmap pixmap = widget.grab();
  return !pixmap.isNull() && pixmap.save(QString::fromStdString(nativePath), "PNG");
}

}  // namespace gui
