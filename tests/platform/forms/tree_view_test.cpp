/*
 * Runs a tree view through sorting, paths, keys, selection, label editing and removal. WebTree
 * builds the same four nodes for each test: a sorted root with three children. User actions are
 * simulated with the User calls, which raise events, while the tests read the results back through
 * the nodes and the selection. Child indexes in the tests refer to the sorted order, not to the
 * order of adding.
 */
#include "forms/tree_view.h"

#include <gtest/gtest.h>

#include <ostream>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

struct WebTree : ShownWindow {
  // The tv reference and the null root are initialised before this body runs, although they are
  // declared below it, because member initialisers precede the constructor body.
  WebTree() {
    tv.SetPathSeparator("/");
    root = &tv.Add(nullptr, "", "My Web", "ClosedFolder", "OpenFolder");
    // Sorting is switched on before the children arrive, so each Add must place its node. They are
    // added as images, _themes, Archive and come out as _themes, Archive, images.
    root->SetSorted(true);
    tv.Add(root, "", "images", "ClosedFolder", "OpenFolder");
    tv.Add(root, "", "_themes", "ClosedFolder", "OpenFolder");
    tv.Add(root, "", "Archive", "ClosedFolder", "OpenFolder");
  }
  std::vector<std::string> ChildTexts(const forms::TreeNode& node) const {
    std::vector<std::string> texts;
    for (const forms::TreeNode* child : node.Children()) texts.push_back(child->Text());
    return texts;
  }
  forms::TreeView& tv = window.tv;
  forms::TreeNode* root = nullptr;
};

TEST(TreeViewTest, SortedChildrenStayInTextOrderIgnoringCase) {
  WebTree f;
  // Plain byte order would put "Archive" before "_themes", since 'A' is 0x41 and '_' is 0x5F.
  EXPECT_EQ(f.ChildTexts(*f.root), (std::vector<std::string>{"_themes", "Archive", "images"}));
  f.tv.Add(f.root, "", "Banners");
  EXPECT_EQ(f.ChildTexts(*f.root), (std::vector<std::string>{"_themes", "Archive", "Banners", "images"}));
  // Renaming sorts again: the first child, "_themes", moves to the end as "zeta".
  f.root->Children()[0]->SetText("zeta");
  EXPECT_EQ(f.ChildTexts(*f.root).back(), "zeta");
}

TEST(TreeViewTest, FullPathJoinsTheTextsWithTheSeparator) {
  WebTree f;
  forms::TreeNode* images = f.root->Children()[2];
  forms::TreeNode& icons = f.tv.Add(images, "", "icons");
  EXPECT_EQ(icons.FullPath(), "My Web/images/icons");
  EXPECT_EQ(f.root->FullPath(), "My Web");
  // Showing a node opens its ancestors, here both images and the root.
  icons.EnsureVisible();
  EXPECT_TRUE(images->Expanded());
  EXPECT_TRUE(f.root->Expanded());
}

TEST(TreeViewTest, KeysAreUnique) {
  WebTree f;
  f.tv.Add(nullptr, "k", "one");
  EXPECT_EQ(f.tv.FindByKey("k")->Text(), "one");
  // The second node under "k" is refused with an error, so a key leads to one node.
  EXPECT_EQ(test_support::VbErrorOf([&] { f.tv.Add(nullptr, "k", "two"); }).number, 35602);
}

TEST(TreeViewTest, ClickSelectsAndRaisesNodeClickButCodeSelectsSilently) {
  WebTree f;
  int clicks = 0;
  f.tv.OnNodeClick = [&](forms::TreeNode& node) {
    EXPECT_TRUE(node.Selected());
    ++clicks;
  };
  // The handler is already set here, so the later count of 1 shows that selecting from code raised
  // nothing.
  f.tv.SetSelectedItem(f.root);
  f.tv.UserClickNode(*f.root->Children()[1]);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.tv.SelectedItem()->Text(), "Archive");
}

// An edit and its outcome. typed holds no value when the user abandons the edit, which is
// different from typing some text that the handler refuses.
struct LabelEditCase {
  const char* name;
  std::optional<std::string> typed;
  bool cancel;
  const char* label;
};

void PrintTo(const LabelEditCase& c, std::ostream* os) { *os << c.name; }

class TreeViewLabelEditTest : public testing::TestWithParam<LabelEditCase> {};

TEST_P(TreeViewLabelEditTest, TheHandlerSeesTheEditAndDecides) {
  WebTree f;
  forms::TreeNode& node = f.tv.Add(f.root, "", "New_Folder");
  // A marker that no case types, so a handler that never runs cannot pass for one that received
  // nullopt.
  std::optional<std::string> seen = "not called";
  f.tv.OnAfterLabelEdit = [&](bool& cancel, std::optional<std::string>& newString) {
    EXPECT_EQ(f.tv.EditingNode(), &node) << "the handler is told which node was edited";
    seen = newString;
    cancel = GetParam().cancel;
  };
  f.tv.StartLabelEdit(node);
  EXPECT_EQ(f.tv.EditingNode(), &node);
  f.tv.UserEndLabelEdit(GetParam().typed);
  EXPECT_EQ(seen, GetParam().typed);
  EXPECT_EQ(node.Text(), GetParam().label);
  EXPECT_EQ(f.tv.EditingNode(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edits, TreeViewLabelEditTest,
                         testing::Values(LabelEditCase{"Accepted", std::string("photos"), false, "photos"},
                                         LabelEditCase{"Refused", std::string("photos"), true, "New_Folder"},
                                         LabelEditCase{"CancelledByTheUser", std::nullopt, false, "New_Folder"}),
                         [](const testing::TestParamInfo<LabelEditCase>& param) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // or underscores.
                           return std::string(param.param.name);
                         });

TEST(TreeViewTest, AHandlerMayRemoveTheEditedNode) {
  WebTree f;
  forms::TreeNode& node = f.tv.Add(f.root, "", "New_Folder");
  f.tv.SetSelectedItem(&node);
  // The handler destroys the node in the middle of its own edit, so the tree must not touch it
  // afterwards, even though the edit was accepted. The test reads only the count and the
  // selection, because the node reference is dead by then.
  f.tv.OnAfterLabelEdit = [&](bool&, std::optional<std::string>&) { f.tv.Remove(node); };
  f.tv.StartLabelEdit(node);
  f.tv.UserEndLabelEdit("renamed");
  EXPECT_EQ(f.tv.NodeCount(), 4);
  EXPECT_EQ(f.tv.SelectedItem(), nullptr);
}

TEST(TreeViewTest, RemovingANodeRemovesItsDescendants) {
  WebTree f;
  forms::TreeNode* images = f.root->Children()[2];
  forms::TreeNode& icons = f.tv.Add(images, "deep", "icons");
  f.tv.SetSelectedItem(&icons);
  f.tv.Remove(*images);
  // Four nodes plus icons make five; removing images takes icons with it and leaves three. The key
  // and the selection that led to icons are cleared too.
  EXPECT_EQ(f.tv.NodeCount(), 3);
  EXPECT_EQ(f.tv.FindByKey("deep"), nullptr);
  EXPECT_EQ(f.tv.SelectedItem(), nullptr);
}

}  // namespace
