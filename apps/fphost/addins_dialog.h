#pragma once
// The COM Add-Ins dialog: each registered add-in with a tick while it is loaded; OK loads the
// ticked ones that are not loaded and unloads the others that are.

class QWidget;

namespace fphost {

class AddInManager;

void ShowAddInsDialog(QWidget& parent, AddInManager& addIns);

}  // namespace fphost
