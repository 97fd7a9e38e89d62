#pragma once
// The common-controls tree view. Nodes are owned by their view and keep their address for
// their life; each has an Id() that never changes, which the toolkit uses as its handle. Node
// images are keys of the view's ImageList. Code that selects a node raises no NodeClick.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class ImageList;
class TreeView;

class TreeNode {
 public:
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  int Id() const { return m_id; }
  const std::string& Key() const { return m_key; }
  const std::string& Text() const { return m_text; }
  void SetText(std::string text);
  const std::string& Image() const { return m_image; }
  const std::string& SelectedImage() const { return m_selectedImage; }
  const std::string& ExpandedImage() const { return m_expandedImage; }
  void SetExpandedImage(std::string key);

  bool Expanded() const { return m_expanded; }
  void SetExpanded(bool expanded);
  // Children kept in text order (case-insensitive), also those added later.
  bool Sorted() const { return m_sorted; }
  void SetSorted(bool sorted);

  TreeNode* Parent() const { return m_parent; }
  const std::vector<TreeNode*>& Children() const { return m_children; }
  // The texts from the root down to this node, joined by the view's PathSeparator.
  std::string FullPath() const;
  bool Selected() const;
  // Expands its ancestors so that it can be seen.
  void EnsureVisible();

 private:
  friend class TreeView;
  TreeNode(TreeView& view, int id, TreeNode* parent, std::string key, std::string text, std::string image,
           std::string selectedImage);
  void SortChildren();

  TreeView& m_view;
  int m_id;
  TreeNode* m_parent;
  std::string m_key;
  std::string m_text;
  std::string m_image;
  std::string m_selectedImage;
  std::string m_expandedImage;
  bool m_expanded = false;
  bool m_sorted = false;
  std::vector<TreeNode*> m_children;
};

class TreeView : public Control {
 public:
  TreeView(Form& form, std::string name, Control* container = nullptr);
  ~TreeView() override;

  // Nodes.Add: a root (parent nullptr) or a child. Error 35602 when the key is taken; an
  // empty key is never taken.
  TreeNode& Add(TreeNode* parent, std::string key, std::string text, std::string image = {},
                std::string selectedImage = {});
  // Removes the node with its descendants.
  void Remove(TreeNode& node);
  void Clear();
  int NodeCount() const { return static_cast<int>(m_nodes.size()); }
  const std::vector<TreeNode*>& Roots() const { return m_roots; }
  TreeNode* FindByKey(std::string_view key) const;
  TreeNode* FindById(int id) const;

  TreeNode* SelectedItem() const { return m_selected; }
  void SetSelectedItem(TreeNode* node);
  const std::string& PathSeparator() const { return m_pathSeparator; }
  void SetPathSeparator(std::string separator);
  ImageList* GetImageList() const { return m_imageList; }
  void SetImageList(ImageList* images);

  // Opens the node's label for editing; the user's answer comes back through UserEndLabelEdit.
  void StartLabelEdit(TreeNode& node);
  // The node being edited; while OnAfterLabelEdit runs, the node whose edit is ending, so that
  // the handler knows what was renamed.
  TreeNode* EditingNode() const { return m_editing; }

  std::function<void(TreeNode& node)> OnNodeClick;
  std::function<void(TreeNode& node)> OnExpand;
  std::function<void(TreeNode& node)> OnCollapse;
  // newString is nothing when the user cancelled the edit (VB passes Null); setting cancel
  // keeps the old label.
  std::function<void(bool& cancel, std::optional<std::string>& newString)> OnAfterLabelEdit;

  void UserClickNode(TreeNode& node);
  void UserExpand(TreeNode& node, bool expanded);
  // Ends the edit begun by StartLabelEdit: the typed label, or nothing when cancelled.
  void UserEndLabelEdit(std::optional<std::string> text);

 protected:
  void RestoreDesign() override;

 private:
  friend class TreeNode;
  void NodeChanged(const TreeNode& node, Property property);
  void Forget(TreeNode& node);

  std::vector<std::unique_ptr<TreeNode>> m_nodes;
  std::vector<TreeNode*> m_roots;
  TreeNode* m_selected = nullptr;
  TreeNode* m_editing = nullptr;
  std::string m_pathSeparator = "\\";
  ImageList* m_imageList = nullptr;
  int m_nextId = 1;
};

}  // namespace forms
