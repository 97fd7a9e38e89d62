#pragma once
// MsgBox as a QMessageBox: the VB buttons with their Windows captions in the VB order (Qt would
// sort standard buttons by the desktop's conventions), the icon, the default button, and
// Escape or the close box only where the Windows box allows them.

#include <QMessageBox>
#include <QString>

#include "forms/msg_box.h"

class QWidget;

namespace gui {

// The caption of the button that gives a VB result ("&Yes" for vbYes).
QString ButtonCaption(int vbResult);
QMessageBox::Icon IconFor(int vbIcon);

// Shows the box modally over `parent` (nullptr: the active window) and returns the VB result.
int RunMessageBox(const forms::MessageBoxRequest& request, QWidget* parent);

}  // namespace gui
