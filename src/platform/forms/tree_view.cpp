/*
 * Keeps the nodes behind a tree view and reports changes to them through Changed, in most cases
 * with the id of the node concerned. m_nodes owns the nodes in the order they were added, while
 * m_roots and the child lists hold plain pointers to them, so a removal has to update both. The
 * selected and the edited node are plain pointers too and must not outlive their node. The User...
 * methods go through the same setters as code does and add the event handlers.
 */
#include "forms/tree_view.h"

#include <algorithm>
#include <utility>

#include "forms/form_errors.h"
#include "forms/toolkit.h"
#include "win/ansi_text.h"

namespace forms {

namespace {

bool LessIgnoringCase(const TreeNode* a, const TreeNode* b) { return win::LessIgnoreCase(a->Text(), b->Text()); }

}  // namespace

TreeNode::TreeNode(TreeView& view, int id, TreeNode* parent, std::string key, std::string text, std::string image,
                   std::string selectedImage)
    : m_view(view),
      m_id(id),
      m_parent(parent),
      m_key(std::move(key)),
      m_text(std::move(text)),
      m_image(std::move(image)),
      m_selectedImage(std::move(selectedImage)) {}

void TreeNode::SetText(std::string text) {
  if (m_text == text) return;
  m_text = std::move(text);
  // The new text may belong elsewhere among its siblings. SortChildren announces the parent's new
  // order, if it changed, before the text itself is announced below.
  if (m_parent && m_parent->m_sorted) m_parent->SortChildren();
  m_view.NodeChanged(*this, Property::ItemText);
}

void TreeNode::SetExpandedImage(std::string key) {
  m_expandedImage = std::move(key);
  m_view.NodeChanged(*this, Property::ItemText);
}

void TreeNode::SetExpanded(bool expanded) {
  if (m_expanded == expanded) return;
  m_expanded = expanded;
  m_view.NodeChanged(*this, Property::Expanded);
}

void TreeNode::SetSorted(bool sorted) {
  // Turning sorting off leaves the children in their present order; later additions then go to the
  // end.
  m_sorted = sorted;
  if (sorted) SortChildren();
}

void TreeNode::SortChildren() {
  // Children already in order raise no Items change, so renaming a node without moving it costs
  // just its own text update.
  if (std::is_sorted(m_children.begin(), m_children.end(), LessIgnoringCase)) return;
  // Children whose texts differ only in case keep their relative order.
  std::stable_sort(m_children.begin(), m_children.end(), LessIgnoringCase);
  m_view.NodeChanged(*this, Property::Items);
}

std::string TreeNode::FullPath() const {
  std::string path = m_text;
  for (const TreeNode* node = m_parent; node; node = node->m_parent) {
    // Built from the node upwards, each ancestor being put in front: for c under b under a, with
    // the separator "\", path goes from "c" to "b\c" to "a\b\c".
    path = node->m_text + m_view.PathSeparator() + path;
  }
  return path;
}

bool TreeNode::Selected() const { return m_view.SelectedItem() == this; }

void TreeNode::EnsureVisible() {
  // Starts at the parent, so the node's own expansion stays as it is. Ancestors already expanded
  // announce nothing.
  for (TreeNode* node = m_parent; node; node = node->m_parent) node->SetExpanded(true);
}

TreeView::TreeView(Form& form, std::string name, Control* container)
    : Control(form, ControlKind::TreeView, std::move(name), container) {}

TreeView::~TreeView() = default;

TreeNode& TreeView::Add(TreeNode* parent, std::string key, std::string text, std::string image,
                        std::string selectedImage) {
  // The key is checked before anything is created, so a refused key leaves the tree and the next
  // id untouched. The comparison is case-sensitive.
  if (!key.empty() && FindByKey(key)) RaiseKeyNotUnique();
  auto node = std::unique_ptr<TreeNode>(new TreeNode(*this, m_nextId++, parent, std::move(key), std::move(text),
                                                     std::move(image), std::move(selectedImage)));
  TreeNode& added = *node;
  m_nodes.push_back(std::move(node));
  auto& siblings = parent ? parent->m_children : m_roots;
  siblings.push_back(&added);
  // Sorts directly instead of through SortChildren, so that the one Items change below, carrying
  // the new node's id, covers both the insertion and its place. Roots have no sorted state and
  // stay in the order they were added.
  if (parent && parent->m_sorted) std::stable_sort(siblings.begin(), siblings.end(), LessIgnoringCase);
  Changed(Property::Items, added.Id());
  return added;
}

// Drops the selection and the edit if they lie anywhere in the node's subtree. It walks the child
// lists, so it must run while the nodes still exist.
void TreeView::Forget(TreeNode& node) {
  for (TreeNode* child : node.m_children) Forget(*child);
  if (m_selected == &node) m_selected = nullptr;
  if (m_editing == &node) m_editing = nullptr;
}

void TreeView::Remove(TreeNode& node) {
  Forget(node);
  auto& siblings = node.m_parent ? node.m_parent->m_children : m_roots;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &node), siblings.end());
  std::vector<const TreeNode*> doomed{&node};
  // The list grows while it is walked, so children appended here have their own children collected
  // in turn. It needs to be complete before the first node is freed, because the child lists are
  // read from the nodes.
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (const TreeNode* child : doomed[i]->m_children) doomed.push_back(child);
  }
  std::erase_if(m_nodes, [&](const std::unique_ptr<TreeNode>& owned) {
    return std::find(doomed.begin(), doomed.end(), owned.get()) != doomed.end();
  });
  Changed(Property::Items);
}

void TreeView::Clear() {
  m_selected = nullptr;
  m_editing = nullptr;
  m_roots.clear();
  m_nodes.clear();
  Changed(Property::Items);
}

TreeNode* TreeView::FindByKey(std::string_view key) const {
  for (const auto& node : m_nodes) {
    if (node->Key() == key) return node.get();
  }
  return nullptr;
}

// Ids start at 1 and are not handed out again, even after Clear or RestoreDesign, so the id of a
// removed node finds nothing.
TreeNode* TreeView::FindById(int id) const {
  for (const auto& node : m_nodes) {
    if (node->Id() == id) return node.get();
  }
  return nullptr;
}

void TreeView::SetSelectedItem(TreeNode* node) {
  if (m_selected == node) return;
  m_selected = node;
  // -1 stands for no selection and cannot collide with a node's id.
  Changed(Property::ListIndex, node ? node->Id() : -1);
}

void TreeView::SetPathSeparator(std::string separator) { m_pathSeparator = std::move(separator); }

void TreeView::SetImageList(ImageList* images) {
  m_imageList = images;
  Changed(Property::Items);
}

void TreeView::StartLabelEdit(TreeNode& node) {
  // The edit is recorded even when the form is not loaded, so UserEndLabelEdit can still finish
  // it.
  m_editing = &node;
  if (Parent().IsLoaded()) CurrentToolkit().StartLabelEdit(*this, node);
}

void TreeView::NodeChanged(const TreeNode& node, Property property) { Changed(property, node.Id()); }

void TreeView::UserClickNode(TreeNode& node) {
  RequireUsable("click a node of");
  SetSelectedItem(&node);
  if (OnNodeClick) OnNodeClick(node);
}

void TreeView::UserExpand(TreeNode& node, bool expanded) {
  RequireUsable("expand a node of");
  if (node.Expanded() == expanded) return;
  node.SetExpanded(expanded);
  if (expanded && OnExpand) OnExpand(node);
  if (!expanded && OnCollapse) OnCollapse(node);
}

void TreeView::UserEndLabelEdit(std::optional<std::string> text) {
  if (!m_editing) FailUnexpected("the user ends a label edit in " + Name() + ", but none was started");
  // The id is taken before the handler runs, because the node may be gone afterwards and m_editing
  // may point to another one.
  const int id = m_editing->Id();
  bool cancel = false;
  if (OnAfterLabelEdit) OnAfterLabelEdit(cancel, text);
  // The handler may have removed the node, or begun another edit.
  if (m_editing && m_editing->Id() == id) m_editing = nullptr;
  TreeNode* node = FindById(id);
  // The handler receives text by reference, so what is stored here is its version of the label,
  // which it may have changed or emptied to nothing.
  if (node && !cancel && text) node->SetText(std::move(*text));
}

void TreeView::RestoreDesign() {
  m_roots.clear();
  m_nodes.clear();
  m_selected = nullptr;
  m_editing = nullptr;
}

}  // namespace forms
