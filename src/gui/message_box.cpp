#include "gui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

#include "forms/constants.h"

namespace gui {

namespace {

// Windows message boxes break lines at CR LF; Qt would draw the CR.
QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QChar('\r'), QChar('\n'));
  return shown;
}

}  // namespace

QString ButtonCaption(int vbResult) {
  switch (vbResult) {
    case forms::vbOK:
      return QStringLiteral("OK");
    case forms::vbCancel:
      return QStringLiteral("Cancel");
    case forms::vbAbort:
      return QStringLiteral("&Abort");
    case forms::vbRetry:
      return QStringLiteral("&Retry");
    case forms::vbIgnore:
      return QStringLiteral("&Ignore");
    case forms::vbYes:
      return QStringLiteral("&Yes");
    case forms::vbNo:
      return QStringLiteral("&No");
    default:
      return {};
  }
}

QMessageBox::Icon IconFor(int vbIcon) {
  switch (vbIcon) {
    case forms::vbCritical:
      return QMessageBox::Critical;
    case forms::vbQuestion:
      return QMessageBox::Question;
    case forms::vbExclamation:
      return QMessageBox::Warning;
    case forms::vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int RunMessageBox(const forms::MessageBoxRequest& request, QWidget* parent) {
  if (!parent)
    parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(request.title));
  box.setTextFormat(Qt::PlainText);
  box.setText(DisplayText(request.prompt));
  box.setIcon(IconFor(request.icon));

  // One role for all keeps the buttons in the order they are added.
  const std::vector<int> results = request.Results();
  std::vector<std::pair<QPushButton*, int>> buttons;
  for (int result : results)
    buttons.emplace_back(box.addButton(ButtonCaption(result), QMessageBox::ActionRole), result);
  const int defaultIndex = request.defaultButton - 1;
  if (defaultIndex >= 0 && defaultIndex < static_cast<int>(buttons.size()))
    box.setDefaultButton(buttons[static_cast<std::size_t>(defaultIndex)].first);

  // Without an escape button an action-role box ignores Escape and its close box: a question
  // without Cancel must get a real answer, as on Windows, and not a No that Qt picked.
  const int closeResult = request.CloseResult();
  if (closeResult != 0) {
    for (const auto& [button, result] : buttons) {
      if (result == closeResult) box.setEscapeButton(button);
    }
  } else {
    box.setWindowFlag(Qt::WindowCloseButtonHint, false);
  }

  box.exec();
  for (const auto& [button, result] : buttons) {
    if (box.clickedButton() == button) return result;
  }
  // The box went without a button (the application is quitting): the reply the box would
  // give to Escape, or else its default button, the choice its author made safe.
  if (closeResult != 0) return closeResult;
  return defaultIndex >= 0 && defaultIndex < static_cast<int>(results.size())
             ? results[static_cast<std::size_t>(defaultIndex)]
             : results.front();
}

}  // namespace gui
