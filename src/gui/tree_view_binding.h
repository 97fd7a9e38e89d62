#pragma once
// TreeView as a QTreeWidget: one item per node, found by the node's Id.

#include <QTreeWidget>
#include <unordered_map>

#include "forms/tree_view.h"
#include "gui/control_binding.h"

namespace gui {

class TreeViewBinding : public ControlBinding {
 public:
  TreeViewBinding(forms::TreeView& view, QTreeWidget* widget, FormWindow& window);

  // Opens the node's label editor; the end of the edit goes to the model's UserEndLabelEdit.
  void StartLabelEdit(forms::TreeNode& node);
  QTreeWidget* Tree() const { return m_widget; }
  QTreeWidgetItem* ItemOf(int nodeId) const;

 protected:
  void ApplyOwn(forms::Property property, int index) override;
  std::vector<forms::Property> OwnProperties() const override { return {forms::Property::Items}; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  forms::TreeNode* NodeOf(const QTreeWidgetItem* item) const;
  void Rebuild();
  // Puts the children of `node` (nullptr: the roots) in the model's order, adding new ones.
  void SyncChildren(const forms::TreeNode* node);
  QTreeWidgetItem* MakeItem(const forms::TreeNode& node);
  void RestoreExpanded(const forms::TreeNode& node);
  void ApplyLook(QTreeWidgetItem& item, const forms::TreeNode& node);
  void ApplySelection();
  void EndEdit(bool committed);

  forms::TreeView& m_view;
  QTreeWidget* m_widget;
  std::unordered_map<int, QTreeWidgetItem*> m_items;
  QTreeWidgetItem* m_selectedByPress = nullptr;  // the node a mouse press just selected
  bool m_editCommitted = false;
  QString m_editText;
};

}  // namespace gui
