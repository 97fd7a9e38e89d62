#pragma once
// What the Qt tests share: a toolkit over an offscreen QApplication, a person who acts inside
// the nested loop of a modal form or message box once it is up, and pictures of windows.

#include <QImage>
#include <QMessageBox>
#include <QSize>
#include <QWidget>
#include <functional>
#include <string>

#include "gui/qt_toolkit.h"

namespace qt_test {

// Runs `act` from the event loop as soon as `ready` holds; aborts the test program loudly when
// it never does, so a modal loop nobody ends cannot hang the run.
void WhenReady(std::function<bool()> ready, std::function<void()> act);

// Acts on the modal widget (a message box or a modal form's window) that comes up next.
void OnModal(std::function<void(QWidget&)> act);

// Processes events until `done` holds or the time runs out; false on timeout.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000);

// What a message box showed, and the press of one of its buttons.
struct SeenMessageBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;  // captions, from left to right
  QString defaultButton;
};
SeenMessageBox Describe(QMessageBox& box);
// The next message box is recorded into `seen` and answered by clicking the button with this
// caption ("&Yes").
void AnswerNextMessageBox(const QString& caption, SeenMessageBox* seen = nullptr);

// Writes the window's picture to build/pictures/`file` (a program run whole twice over writes
// into a folder of its own there, $TINCTORIA_TEST_PICTURES, so as not to share files with the
// single cases running beside it) and checks that it has the size the form's twips give and is
// more than a background. Gives the picture as read back from the file.
QImage SaveAndCheckPicture(QWidget& window, const std::string& file, QSize expected);

// Finds a child widget by the name of its control.
template <class W>
W* Find(QWidget& window, const std::string& name) {
  return window.findChild<W*>(QString::fromStdString(name));
}

}  // namespace qt_test
