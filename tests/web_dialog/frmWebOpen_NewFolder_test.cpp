// New folders in the web dialog: a free "New_Folder" name under the selected folder, and its
// renaming, which never loses the folder nor touches another one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>

#include "web_dialog_fixture.h"
#include "win/paths.h"

namespace {

using Texts = std::vector<std::string>;

using frmWebOpenNewFolderTest = WebDialogTest;

TEST_F(frmWebOpenNewFolderTest, TakesTheFirstFreeNameAndSelectsTheNewNodeForItsName) {
  // Takes the plain name before the dialog opens, so the next free one is New_Folder1.
  PutFolder("New_Folder");
  frmWebOpen dialog;
  Run(dialog, false, [this](frmWebOpen& shown) {
    // All Files brings index.htm into view, so the empty list further down shows that the new
    // folder's files replaced those of the root.
    shown.cmbFileTypes.UserSelect(3);
    ASSERT_EQ(Listed(shown), Texts{"index.htm"});
    // The root is selected on opening, so the folder is made directly under it.
    shown.btnNewFolder.UserClick();
    EXPECT_TRUE(FolderExists("New_Folder1"));
    forms::TreeNode* node = FindNode(shown, "New_Folder1");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(shown.tvFolders.SelectedItem(), node);
    // The label is opened for editing at once, without a further click.
    EXPECT_EQ(shown.tvFolders.EditingNode(), node);
    EXPECT_EQ(node->Image(), "ClosedFolder");
    EXPECT_EQ(node->ExpandedImage(), "OpenFolder");
    EXPECT_EQ(Listed(shown), Texts{});
    // nullopt stands for an edit given up; a string is the text entered.
    shown.tvFolders.UserEndLabelEdit(std::nullopt);
    EXPECT_EQ(node->Text(), "New_Folder1") << "an edit given up keeps the name";

    // The new node is the selected one, so the next folder goes inside it.
    shown.btnNewFolder.UserClick();
    EXPECT_TRUE(FolderExists("New_Folder1/New_Folder"));
    EXPECT_EQ(shown.tvFolders.SelectedItem(), FindNode(shown, "New_Folder1/New_Folder"));
    // Entering the name it already has counts as no change, so no rename is tried and no message
    // appears.
    shown.tvFolders.UserEndLabelEdit("New_Folder");

    shown.txtFileName.UserType("pic");
    shown.btnOK.UserClick();
  });
  EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + "/New_Folder1/New_Folder/pic.jpg");
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(frmWebOpenNewFolderTest, TheTypedNameRenamesTheNewFolderAndTheDialogSavesIntoIt) {
  frmWebOpen dialog;
  Run(dialog, false, [this](frmWebOpen& shown) {
    shown.tvFolders.UserClickNode(*FindNode(shown, "images"));
    shown.btnNewFolder.UserClick();
    // FoldersIn reads the disk and ChildTexts the tree. Both are checked, because a rename has to
    // change them together.
    EXPECT_EQ(FoldersIn("images"), (Texts{"New_Folder", "photos"}));
    // The spaces around the name are trimmed before it is used for the folder and the label.
    shown.tvFolders.UserEndLabelEdit("  Holiday ");
    EXPECT_EQ(FoldersIn("images"), (Texts{"Holiday", "photos"}));
    EXPECT_EQ(ChildTexts(*FindNode(shown, "images")), (Texts{"Holiday", "photos"}));
    // The renamed node must stay selected, since OK saves into the selected folder.
    EXPECT_EQ(shown.tvFolders.SelectedItem(), FindNode(shown, "images/Holiday"));
    shown.txtFileName.UserType("beach");
    shown.btnOK.UserClick();
  });
  EXPECT_EQ(dialog.FileSelected, 1);
  EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + "/images/Holiday/beach.jpg");
}

// typed without a value is an edit given up, which is accepted quietly; a blank string is a name,
// and is refused.
struct RenameCase {
  const char* name;
  std::optional<std::string> typed;
  const char* message;  // empty: none
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class frmWebOpenRenameTest : public WebDialogTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(frmWebOpenRenameTest, ANameThatCannotBeUsedLeavesTheNewFolderAsItWas) {
  const RenameCase& c = GetParam();
  // Queued ahead, because the refusal comes up during UserEndLabelEdit below.
  if (*c.message) m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  Run(dialog, true, [&](frmWebOpen& shown) {
    shown.tvFolders.UserClickNode(*FindNode(shown, "images"));
    shown.btnNewFolder.UserClick();
    shown.tvFolders.UserEndLabelEdit(c.typed);
    // The refused text must not stay in the label, or the tree would name a folder that is not on
    // disk.
    EXPECT_EQ(ChildTexts(*FindNode(shown, "images")), (Texts{"New_Folder", "photos"}));
    EXPECT_TRUE(shown.Visible()) << "the dialog goes on";
  });
  EXPECT_EQ(FoldersIn("images"), (Texts{"New_Folder", "photos"}));
  // Renaming to the name of a neighbour must neither replace nor empty it, so the file inside
  // photos has to survive.
  EXPECT_TRUE(std::filesystem::exists(win::NativePath(std::string(kWebFolder) + "\\images\\photos\\sea.jpg")));
  if (*c.message) {
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt, c.message);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbCritical);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.title, "Open");
  } else {
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
  }
}

// PHOTOS clashes with photos because names are compared without regard to case. Two spaces trim to
// nothing and get the message about invalid characters. The last two rows change nothing and
// therefore show no box.
INSTANTIATE_TEST_SUITE_P(
    Names, frmWebOpenRenameTest,
    testing::Values(RenameCase{"TheNameOfAFolderThere", "photos", "Unable to rename folder."},
                    RenameCase{"TheSameNameInOtherLetters", "PHOTOS", "Unable to rename folder."},
                    RenameCase{"AForbiddenCharacter", "a#b", "Folder name contains invalid characters."},
                    RenameCase{"ALeadingPoint", ".private", "Folder name contains invalid characters."},
                    RenameCase{"Blank", "  ", "Folder name contains invalid characters."},
                    RenameCase{"UnchangedName", "New_Folder", ""}, RenameCase{"EditGivenUp", std::nullopt, ""}),
    [](const testing::TestParamInfo<RenameCase>& param) { return std::string(param.param.name); });

TEST_F(frmWebOpenRenameTest, WhatWasPutIntoTheNewFolderMeanwhileIsKept) {
  m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  Run(dialog, true, [this](frmWebOpen& shown) {
    shown.btnNewFolder.UserClick();
    // Written between the making of the folder and the end of the edit. A new folder that is no
    // longer empty is not renamed, so its content stays where it is.
    PutFile("New_Folder/kept.gif");
    shown.tvFolders.UserEndLabelEdit("renamed");
    // The label goes back to the old name to match the disk.
    EXPECT_EQ(FindNode(shown, "New_Folder")->Text(), "New_Folder");
  });
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt, "Unable to rename folder.");
  EXPECT_TRUE(std::filesystem::exists(win::NativePath(std::string(kWebFolder) + "\\New_Folder\\kept.gif")));
  EXPECT_FALSE(FolderExists("renamed"));
}

TEST_F(frmWebOpenRenameTest, EditingAnotherNodesLabelRenamesNothing) {
  frmWebOpen dialog;
  Run(dialog, true, [this](frmWebOpen& shown) {
    shown.btnNewFolder.UserClick();
    // Ends the edit that the new folder began, so that another label can be edited.
    shown.tvFolders.UserEndLabelEdit(std::nullopt);
    forms::TreeNode& images = *FindNode(shown, "images");
    // Started directly, as no button leads to it. Renaming is meant for the folder just made, so
    // the text typed for images is thrown away.
    shown.tvFolders.StartLabelEdit(images);
    shown.tvFolders.UserEndLabelEdit("pictures");
    EXPECT_EQ(images.Text(), "images");
  });
  // FoldersIn gives byte order, capitals first, which is why New_Folder stands before docs.
  EXPECT_EQ(FoldersIn(""), (Texts{"Archive", "New_Folder", "docs", "images"}));
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(frmWebOpenNewFolderTest, AFolderThatCannotBeMadeIsReported) {
  PutFile("New_Folder");  // a file, which LocateFolder does not find but which takes the name
  m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  Run(dialog, false, [](frmWebOpen& shown) {
    shown.btnNewFolder.UserClick();
    // The failure must leave no half-made node: none in editing, and none added to the tree.
    EXPECT_EQ(shown.tvFolders.EditingNode(), nullptr);
    EXPECT_EQ(ChildTexts(*shown.tvFolders.Roots().front()), (Texts{"Archive", "docs", "images"}));
  });
  ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt, "Unable to create new folder.");
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.title, "Save");
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbCritical);
}

}  // namespace
