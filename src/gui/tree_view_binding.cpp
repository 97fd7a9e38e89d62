/*
 * Keeps a QTreeWidget and the TreeView model in step. Model changes arrive in ApplyOwn, which
 * rebuilds the tree, reorders one node's children or refreshes a single item; user acts leave
 * through FromUser as calls on the model. Items and nodes are matched by Id alone, with m_items
 * leading from Id to item and the item's data leading back, so both must be kept up to date
 * whenever items are made or deleted. After expanding or editing, the tree is set again from the
 * model, which may have decided otherwise.
 */
#include "gui/tree_view_binding.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>
#include <unordered_set>

#include "gui/bindings.h"
#include "gui/image_icons.h"

namespace gui {

namespace {
// The node's Id is stored on the item under this role; NodeOf reads it back to find the node.
constexpr int kNodeIdRole = Qt::UserRole;
}  // namespace

TreeViewBinding::TreeViewBinding(forms::TreeView& view, QTreeWidget* widget, FormWindow& window)
    : ControlBinding(view, widget, window), m_view(view), m_widget(widget) {
  m_widget->setHeaderHidden(true);
  m_widget->setColumnCount(1);
  // Labels are edited only when the program asks (the new folder of the web dialog).
  m_widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Lets eventFilter see each press before the viewport handles it and changes the selection.
  m_widget->viewport()->installEventFilter(this);

  // A click selects and raises NodeClick once: the press selects, and the click that follows on
  // the same item is the same act. A click on the node already selected only comes as
  // itemClicked; a keyboard move only as a new selection. The current item alone is no choice:
  // Qt makes the first item current when the tree gets the focus.
  m_widget->setSelectionMode(QAbstractItemView::SingleSelection);
  connect(m_widget, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = m_widget->selectedItems();
    forms::TreeNode* node = selected.isEmpty() ? nullptr : NodeOf(selected.front());
    // ApplySelection also lands here when it moves the selection; the node is then already the
    // model's choice, and no click is reported.
    if (!node || node == m_view.SelectedItem()) return;
    m_selectedByPress = selected.front();
    FromUser([this, node] { m_view.UserClickNode(*node); });
  });
  connect(m_widget, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (item == m_selectedByPress) {
      m_selectedByPress = nullptr;
      return;
    }
    if (forms::TreeNode* node = NodeOf(item)) FromUser([this, node] { m_view.UserClickNode(*node); });
  });
  const auto expand = [this](QTreeWidgetItem* item, bool expanded) {
    forms::TreeNode* node = NodeOf(item);
    if (!node) return;
    FromUser([this, node, expanded] { m_view.UserExpand(*node, expanded); });
    // Brings the item back to the state the model kept, and changes the icon where the node has
    // another one for being expanded.
    Apply(forms::Property::Expanded, node->Id());
  };
  connect(m_widget, &QTreeWidget::itemExpanded, this, [expand](QTreeWidgetItem* item) { expand(item, true); });
  connect(m_widget, &QTreeWidget::itemCollapsed, this, [expand](QTreeWidgetItem* item) { expand(item, false); });

  QAbstractItemDelegate* delegate = m_widget->itemDelegate();
  // Committing comes before closing, and the editor's text is taken now because EndEdit no longer
  // has the editor. Escape closes without a commit, so m_editCommitted stays false and the edit
  // counts as cancelled.
  connect(delegate, &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      m_editCommitted = true;
      m_editText = line->text();
    }
  });
  connect(delegate, &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            EndEdit(m_editCommitted && hint != QAbstractItemDelegate::RevertModelCache);
          });
}

QTreeWidgetItem* TreeViewBinding::ItemOf(int nodeId) const {
  const auto found = m_items.find(nodeId);
  return found == m_items.end() ? nullptr : found->second;
}

forms::TreeNode* TreeViewBinding::NodeOf(const QTreeWidgetItem* item) const {
  return item ? m_view.FindById(item->data(0, kNodeIdRole).toInt()) : nullptr;
}

void TreeViewBinding::ApplyOwn(forms::Property property, int index) {
  // The index is a node Id here; a negative one means the whole tree, which for Items leads to
  // Rebuild.
  forms::TreeNode* node = index >= 0 ? m_view.FindById(index) : nullptr;
  QTreeWidgetItem* item = index >= 0 ? ItemOf(index) : nullptr;
  switch (property) {
    case forms::Property::Items:
      if (!node) {
        Rebuild();
      } else {
        // A node added (it has no item yet) or a node whose children were put in order.
        SyncChildren(item ? node : node->Parent());
      }
      ApplySelection();
      return;
    case forms::Property::ItemText:
      if (item && node) {
        item->setText(0, QString::fromStdString(node->Text()));
        ApplyLook(*item, *node);
      }
      return;
    case forms::Property::Expanded:
      if (item && node) {
        if (item->isExpanded() != node->Expanded()) item->setExpanded(node->Expanded());
        ApplyLook(*item, *node);
      }
      return;
    case forms::Property::ListIndex:
      ApplySelection();
      return;
    default:
      return;
  }
}

// clear() deletes the items, so the map must be emptied too, or SyncChildren would find dangling
// pointers in it and reuse them.
void TreeViewBinding::Rebuild() {
  m_widget->clear();
  m_items.clear();
  SyncChildren(nullptr);
}

// The new item has no parent yet; the caller must add it to the tree, which then owns it.
QTreeWidgetItem* TreeViewBinding::MakeItem(const forms::TreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList(QString::fromStdString(node.Text())));
  item->setData(0, kNodeIdRole, node.Id());
  m_items[node.Id()] = item;
  ApplyLook(*item, node);
  return item;
}

// Takes all the children out and adds them back in the model's order, reusing the items that
// exist. With items 1, 2, 3 and model children 3, 1, 4, items 3 and 1 are put back, 4 is made and
// 2 is deleted with its subtree.
void TreeViewBinding::SyncChildren(const forms::TreeNode* node) {
  QTreeWidgetItem* parentItem = node ? ItemOf(node->Id()) : m_widget->invisibleRootItem();
  if (!parentItem) return;
  const std::vector<forms::TreeNode*>& children = node ? node->Children() : m_view.Roots();
  const QList<QTreeWidgetItem*> previous = parentItem->takeChildren();
  std::unordered_set<const QTreeWidgetItem*> kept;
  std::vector<const forms::TreeNode*> added;
  for (const forms::TreeNode* child : children) {
    QTreeWidgetItem* item = ItemOf(child->Id());
    if (!item) {
      item = MakeItem(*child);
      added.push_back(child);
    }
    kept.insert(item);
    parentItem->addChild(item);
  }
  for (QTreeWidgetItem* item : previous) {
    if (kept.count(item)) continue;
    // Deleting an item deletes its descendants too, so the whole subtree is walked first and each
    // Id leaves the map while its item can still be read.
    std::vector<QTreeWidgetItem*> doomed{item};
    for (std::size_t i = 0; i < doomed.size(); ++i) {
      QTreeWidgetItem* current = doomed[i];
      m_items.erase(current->data(0, kNodeIdRole).toInt());
      for (int c = 0; c < current->childCount(); ++c) doomed.push_back(current->child(c));
    }
    delete item;
  }
  // Only new nodes need their own children filled in; reused items kept theirs. Expansion comes
  // last, when the items are in the tree again and have their children.
  for (const forms::TreeNode* child : added) SyncChildren(child);
  for (const forms::TreeNode* child : children) RestoreExpanded(*child);
}

void TreeViewBinding::RestoreExpanded(const forms::TreeNode& node) {
  // Taking items out of the tree forgets whether they were open.
  QTreeWidgetItem* item = ItemOf(node.Id());
  if (!item) return;
  if (item->isExpanded() != node.Expanded()) item->setExpanded(node.Expanded());
  for (const forms::TreeNode* child : node.Children()) RestoreExpanded(*child);
}

// With Image "closed" and ExpandedImage "open", an expanded node shows "open" and a collapsed one
// "closed"; without an ExpandedImage it is "closed" both times.
void TreeViewBinding::ApplyLook(QTreeWidgetItem& item, const forms::TreeNode& node) {
  const std::string& key = node.Expanded() && !node.ExpandedImage().empty() ? node.ExpandedImage() : node.Image();
  item.setIcon(0, IconFromList(m_view.GetImageList(), key, node.SelectedImage()));
}

void TreeViewBinding::ApplySelection() {
  const forms::TreeNode* selected = m_view.SelectedItem();
  QTreeWidgetItem* item = selected ? ItemOf(selected->Id()) : nullptr;
  // Being current is not enough: Qt can make an item current without selecting it, and then the
  // selection must still be set.
  if (m_widget->currentItem() == item && (!item || item->isSelected())) return;
  m_widget->setCurrentItem(item);
  if (!item) m_widget->clearSelection();
}

void TreeViewBinding::StartLabelEdit(forms::TreeNode& node) {
  QTreeWidgetItem* item = ItemOf(node.Id());
  if (!item) return;
  // Changing an item's flags makes the widget emit itemChanged, so its signals are held back while
  // the editor is opened.
  const QSignalBlocker blocker(m_widget);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  m_editCommitted = false;
  m_editText.clear();
  m_widget->scrollToItem(item);
  m_widget->editItem(item, 0);
}

void TreeViewBinding::EndEdit(bool committed) {
  // With no node being edited there is nothing to report, so an editor closing after the edit has
  // ended is ignored.
  forms::TreeNode* node = m_view.EditingNode();
  if (!node) return;
  // The Id is copied first because the node may be gone after UserEndLabelEdit.
  const int id = node->Id();
  std::optional<std::string> text;
  if (committed) text = m_editText.toStdString();
  m_editCommitted = false;
  FromUser([this, &text] { m_view.UserEndLabelEdit(std::move(text)); });
  // The handler may refuse the label or remove the node; the tree shows what the model kept.
  if (QTreeWidgetItem* item = ItemOf(id)) {
    const QSignalBlocker blocker(m_widget);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (forms::TreeNode* kept = m_view.FindById(id)) item->setText(0, QString::fromStdString(kept->Text()));
  }
}

bool TreeViewBinding::eventFilter(QObject* watched, QEvent* event) {
  // A selection made by keyboard also sets m_selectedByPress, with no click to follow. Clearing it
  // at each press keeps that leftover from swallowing a later real click on the same item.
  if (watched == m_widget->viewport() && event->type() == QEvent::MouseButtonPress) m_selectedByPress = nullptr;
  return ControlBinding::eventFilter(watched, event);
}

ControlBinding* BindTreeView(forms::TreeView& view, QWidget* parent, FormWindow& window) {
  return new TreeViewBinding(view, new QTreeWidget(parent), window);
}

}  // namespace gui
