#pragma once
// The model counts a text box's caret in characters (code points) of its UTF-8 text, with CR LF
// line breaks; Qt counts UTF-16 units of a text whose line breaks are LF.

#include <QString>
#include <string>

namespace gui {

QString WidgetText(const std::string& modelText, bool multiLine);
std::string ModelText(const QString& widgetText, bool multiLine);

// A widget position as a model position, and back (clamped to the text).
int ModelOffset(const QString& widgetText, int widgetPosition, bool multiLine);
int WidgetOffset(const QString& widgetText, int modelPosition, bool multiLine);

// Characters of a model text, as the model counts them.
int ModelLength(const QString& widgetText, bool multiLine);

}  // namespace gui
