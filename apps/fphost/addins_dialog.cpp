/*
 * Shows the add-ins as a list of tick boxes and applies the differences once the dialog is
 * accepted. The ticks are filled from each add-in's connected state, and on OK they are compared
 * with that state again, so an add-in whose tick matches it is left alone. Cancel changes nothing.
 */
#include "addins_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "addin_manager.h"
#include "forms/msg_box.h"

namespace fphost {

void ShowAddInsDialog(QWidget& parent, AddInManager& addIns) {
  QDialog dialog(&parent);
  dialog.setObjectName(QStringLiteral("AddInsDialog"));
  dialog.setWindowTitle(QStringLiteral("COM Add-Ins"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Add-Ins available:"), &dialog));
  auto* list = new QListWidget(&dialog);
  for (const AddIn& addIn : addIns.AddIns()) {
    auto* item = new QListWidgetItem(
        QString::fromStdString(addIn.friendlyName.empty() ? addIn.progId : addIn.friendlyName), list);
    item->setToolTip(QString::fromStdString(addIn.description));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(addIn.connected ? Qt::Checked : Qt::Unchecked);
  }
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return;

  std::vector<AddIn*> registered;
  // AddIns() gives read-only entries, so Find fetches the ones that Load and Unload may change.
  // They are gathered in the order the rows were added, which makes the row number the index. Load
  // and Unload do not resize the list, so the pointers hold throughout the loop.
  for (const AddIn& addIn : addIns.AddIns()) registered.push_back(addIns.Find(addIn.progId));
  for (int row = 0; row < list->count() && row < static_cast<int>(registered.size()); ++row) {
    AddIn& addIn = *registered[static_cast<std::size_t>(row)];
    const bool ticked = list->item(row)->checkState() == Qt::Checked;
    std::string failure;
    if (ticked && !addIn.connected) failure = addIns.Load(addIn);
    if (!ticked && addIn.connected) failure = addIns.Unload(addIn);
    if (!failure.empty()) forms::MsgBox(failure, forms::vbOKOnly + forms::vbCritical, "COM Add-Ins");
  }
}

}  // namespace fphost
