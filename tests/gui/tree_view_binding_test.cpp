/*
 * Checks that a form's tree view and the Qt tree showing it agree on order, images, selection,
 * expansion and label edits. The fixture shows the form first and adds the nodes afterwards, so
 * they reach the Qt tree as live changes. Tests then act on one side and look at the other, with
 * the form's event list showing which events were raised and how often. The model has the last
 * word: a label typed in Qt stays only if the form's handler accepts it.
 */
#include "gui/tree_view_binding.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

using Events = std::vector<std::string>;

// One opaque colour throughout, so a single pixel of an icon tells which image a node shows.
forms::StdPicture Square(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  auto picture = std::make_shared<imaging::Picture>();
  picture->width = 16;
  picture->height = 16;
  for (int i = 0; i < 16 * 16; ++i) picture->rgba.insert(picture->rgba.end(), {red, green, blue, 255});
  return picture;
}

// The web dialog's folder tree.
class FoldersForm : public forms::Form {
 public:
  FoldersForm() : Form("frmFolders") {
    SetClientSize(3105, 3465);
    tvFolders.Move(0, 0, 3105, 3465);
    tvFolders.SetPathSeparator("/");
    ilIcons.Add("ClosedFolder", Square(200, 160, 0));
    ilIcons.Add("OpenFolder", Square(0, 0, 200));
    tvFolders.SetImageList(&ilIcons);
    tvFolders.OnNodeClick = [this](forms::TreeNode& node) { events.push_back("NodeClick " + node.FullPath()); };
    tvFolders.OnExpand = [this](forms::TreeNode& node) { events.push_back("Expand " + node.Text()); };
    // An edit left by Escape arrives without a text and is logged as "(null)". Setting cancel,
    // here for "con", makes the old label stay.
    tvFolders.OnAfterLabelEdit = [this](bool& cancel, std::optional<std::string>& text) {
      events.push_back("AfterLabelEdit " + text.value_or("(null)"));
      cancel = text && *text == "con";
    };
  }

  forms::TreeView tvFolders{*this, "tvFolders"};
  forms::ImageList ilIcons{*this, "ilIcons"};
  Events events;
};

class TreeBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    m_form.Show();
    m_root = &m_form.tvFolders.Add(nullptr, "", "My Web", "ClosedFolder", "OpenFolder");
    m_root->SetExpandedImage("OpenFolder");
    m_root->SetSorted(true);
    // Added out of order on purpose, so that the sorting under the root can be seen.
    for (const char* name : {"private", "images", "Images2", "_themes"})
      m_form.tvFolders.Add(m_root, "", name, "ClosedFolder", "OpenFolder");
    m_tree = qobject_cast<QTreeWidget*>(m_toolkit.WidgetOf(m_form.tvFolders));
    // A fatal failure in SetUp keeps the test body from running, so tests can use both pointers
    // without checking them.
    ASSERT_NE(m_tree, nullptr);
    m_binding = dynamic_cast<gui::TreeViewBinding*>(m_toolkit.BindingOf(m_form.tvFolders));
    ASSERT_NE(m_binding, nullptr);
  }

  QStringList ChildTexts(QTreeWidgetItem* item) const {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
  }
  // Taken near the middle of the 16 x 16 icon, clear of its edges.
  QRgb IconColour(QTreeWidgetItem* item) const { return item->icon(0).pixmap(16, 16).toImage().pixel(8, 8); }
  QTreeWidgetItem* ItemOf(const forms::TreeNode& node) const { return m_binding->ItemOf(node.Id()); }

  // Declared before the form, so it is current when the form is built and still there when the
  // form is destroyed.
  gui::QtToolkit m_toolkit;
  FoldersForm m_form;
  forms::TreeNode* m_root = nullptr;
  QTreeWidget* m_tree = nullptr;
  gui::TreeViewBinding* m_binding = nullptr;
};

TEST_F(TreeBinding, NodesAppearInTheModelsSortedOrderWithTheirImages) {
  ASSERT_EQ(m_tree->topLevelItemCount(), 1);
  QTreeWidgetItem* root = m_tree->topLevelItem(0);
  EXPECT_EQ(root->text(0), "My Web");
  EXPECT_EQ(ChildTexts(root), (QStringList{"_themes", "images", "Images2", "private"}));
  EXPECT_EQ(IconColour(root), qRgb(200, 160, 0));
  m_root->SetExpanded(true);
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(IconColour(root), qRgb(0, 0, 200));
  // Expansion by code changes the image but raises no Expand event, unlike expansion by hand.
  EXPECT_TRUE(m_form.events.empty());
}

TEST_F(TreeBinding, ANodeAddedOrRemovedLaterTakesItsPlace) {
  m_root->SetExpanded(true);
  forms::TreeNode& added = m_form.tvFolders.Add(m_root, "", "fpclass", "ClosedFolder", "OpenFolder");
  m_form.tvFolders.Add(&added, "", "inner", "ClosedFolder", "OpenFolder");
  QTreeWidgetItem* root = m_tree->topLevelItem(0);
  EXPECT_EQ(ChildTexts(root), (QStringList{"_themes", "fpclass", "images", "Images2", "private"}));
  EXPECT_TRUE(root->isExpanded());
  EXPECT_EQ(ChildTexts(ItemOf(added)), (QStringList{"inner"}));
  // Child 0 in sorted order is "_themes".
  m_form.tvFolders.Remove(*m_root->Children()[0]);
  // Fetched again rather than relying on the earlier item still being the one in the tree after
  // the removal.
  root = m_tree->topLevelItem(0);
  EXPECT_EQ(ChildTexts(root), (QStringList{"fpclass", "images", "Images2", "private"}));
  EXPECT_TRUE(root->isExpanded());
}

TEST_F(TreeBinding, AClickSelectsAndRaisesNodeClickOnceAndAgainOnTheSelectedNode) {
  m_root->SetExpanded(true);
  QTreeWidgetItem* images = ItemOf(*m_root->Children()[1]);
  // An item has a place on screen only while its parent is expanded, hence the expansion above.
  const QPoint at = m_tree->visualItemRect(images).center();
  QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, at);
  // The selection does not change this time, yet NodeClick must be raised again. The Down key then
  // selects the next node and raises it once more, making three events.
  QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, at);
  m_tree->setFocus();
  QTest::keyClick(m_tree, Qt::Key_Down);
  EXPECT_EQ(m_form.events, (Events{"NodeClick My Web/images", "NodeClick My Web/images", "NodeClick My Web/Images2"}));
  EXPECT_EQ(m_form.tvFolders.SelectedItem(), m_root->Children()[2]);
}

TEST_F(TreeBinding, ExpandingByHandRaisesExpandOnceAndShowsTheOpenImage) {
  QTreeWidgetItem* root = m_tree->topLevelItem(0);
  // Done on the Qt side, as a user would: the model, the icon and a single event must all follow.
  m_tree->expandItem(root);
  EXPECT_TRUE(m_root->Expanded());
  EXPECT_EQ(IconColour(root), qRgb(0, 0, 200));
  EXPECT_EQ(m_form.events, (Events{"Expand My Web"}));
}

// How one edit ends: the keys typed, the event logged and the label left on the node.
struct EditCase {
  const char* name;
  const char* typed;  // nullptr: Escape
  const char* event;
  const char* label;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class TreeLabelEdit : public TreeBinding, public ::testing::WithParamInterface<EditCase> {};

TEST_P(TreeLabelEdit, EndsInTheModelWhichDecidesTheLabel) {
  const EditCase& c = GetParam();
  m_root->SetExpanded(true);
  // Child 3 in sorted order is "private", the label that must survive an escaped or refused edit.
  forms::TreeNode& node = *m_root->Children()[3];
  m_form.tvFolders.StartLabelEdit(node);
  // The editor exists only while the edit is open, and Qt makes it a descendant of the tree.
  auto* editor = m_tree->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  if (c.typed) {
    // Without the selection the keys might be added to the old label instead of replacing it.
    editor->selectAll();
    QTest::keyClicks(editor, c.typed);
    QTest::keyClick(editor, Qt::Key_Return);
  } else {
    QTest::keyClick(editor, Qt::Key_Escape);
  }
  // The delegate commits an edit from the event loop.
  ASSERT_TRUE(qt_test::WaitUntil([&] { return !m_form.events.empty(); }));
  EXPECT_EQ(m_form.events, (Events{c.event}));
  EXPECT_EQ(m_form.tvFolders.EditingNode(), nullptr);
  EXPECT_EQ(node.Text(), c.label);
  // Model and widget are compared separately: after the refused "con" the Qt item too must be back
  // at "private".
  EXPECT_EQ(ItemOf(node)->text(0).toStdString(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Ends, TreeLabelEdit,
                         ::testing::Values(EditCase{"Typed", "New_Folder1", "AfterLabelEdit New_Folder1",
                                                    "New_Folder1"},
                                           EditCase{"Escaped", nullptr, "AfterLabelEdit (null)", "private"},
                                           EditCase{"Refused", "con", "AfterLabelEdit con", "private"}),
                         [](const ::testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

}  // namespace
