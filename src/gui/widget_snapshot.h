#pragma once
// Pictures of windows without a display: under QT_QPA_PLATFORM=offscreen a widget still lays
// out and paints, and QWidget::grab renders it into a pixmap.

#include <string>

class QWidget;

namespace gui {

// Renders the widget with its children and writes a PNG file at the native path, which takes the
// place of the file there only once it is whole (so a reader never meets half a picture); false
// when the file cannot be written. The pages its web browsers were sent to are waited for, loaded and
// painted with their pictures (up to half a minute), so that the picture shows them.
bool SaveWidgetPng(QWidget& widget, const std::string& nativePath);

}  // namespace gui
