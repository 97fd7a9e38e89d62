/*
 * Converts text and caret positions between the model and the widget by walking the widget text
 * one code point at a time.
 */
#include "gui/text_offsets.h"

namespace gui {

namespace {

// What one code point of the widget text at `i` weighs in the model, and how many UTF-16 units
// it takes.
struct Step {
  int model;
  int units;
};

// A surrogate pair is one model character in two units; a multi-line LF is two model characters
// (CR LF) in one unit.
Step StepAt(const QString& text, int i, bool multiLine) {
  const int units = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  return {multiLine && text[i] == QChar('\n') ? 2 : 1, units};
}

}  // namespace

QString WidgetText(const std::string& modelText, bool multiLine) {
  QString text = QString::fromStdString(modelText);
  if (multiLine) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

std::string ModelText(const QString& widgetText, bool multiLine) {
  if (!multiLine) return widgetText.toStdString();
  QString text = widgetText;
  text.replace(QChar('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

// In multi-line "a\nb", widget position 2, just after the break, gives 1 + 2 = 3.
int ModelOffset(const QString& widgetText, int widgetPosition, bool multiLine) {
  int model = 0;
  for (int i = 0; i < widgetText.size() && i < widgetPosition;) {
    const Step step = StepAt(widgetText, i, multiLine);
    model += step.model;
    i += step.units;
  }
  return model;
}

// Stops before a step that would pass the target: in "a\nb", model position 2 lies between CR and
// LF and gives widget position 1.
int WidgetOffset(const QString& widgetText, int modelPosition, bool multiLine) {
  int model = 0;
  int i = 0;
  while (i < widgetText.size()) {
    const Step step = StepAt(widgetText, i, multiLine);
    if (model + step.model > modelPosition) break;
    model += step.model;
    i += step.units;
  }
  return i;
}

int ModelLength(const QString& widgetText, bool multiLine) {
  return ModelOffset(widgetText, static_cast<int>(widgetText.size()), multiLine);
}

}  // namespace gui
