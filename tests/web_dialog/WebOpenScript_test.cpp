// The session lines of the web dialog act on it as a person would, and say what stood in their
// way.

#include "web_dialog/WebOpenScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "web_dialog_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using Line = std::pair<std::string, std::string>;  // verb, text

using WebOpenScriptTest = WebDialogTest;

// Plays the lines on a shown dialog; each must be done.
void PlayAll(frmWebOpen& dialog, const std::vector<Line>& lines) {
  // PlayLine returns an empty text when the line was done and otherwise the reason why not, which
  // the failure then shows.
  for (const auto& [verb, text] : lines)
    EXPECT_EQ(WebOpenScript::PlayLine(dialog, verb, text), "") << verb << " " << text;
}

TEST_F(WebOpenScriptTest, AFolderIsFoundByItsAddressOrPathWithTheNodesAboveItOpened) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    forms::TreeNode& images = *FindNode(shown, "images");
    // Makes sure the node starts closed, so that the check below proves ChooseFolder opened it.
    ASSERT_FALSE(images.Expanded());
    // The full address works with other letter case and a slash at the end.
    EXPECT_EQ(WebOpenScript::ChooseFolder(shown, std::string(kWebAddress) + "/IMAGES/photos/"), "");
    EXPECT_TRUE(images.Expanded());
    EXPECT_EQ(shown.tvFolders.SelectedItem(), FindNode(shown, "images/photos"));
    EXPECT_EQ(Listed(shown), Texts{"sea.jpg"});
    EXPECT_EQ(WebOpenScript::ChooseFolder(shown, "Archive/old"), "");
    EXPECT_EQ(shown.tvFolders.SelectedItem(), FindNode(shown, "Archive/old"));
    // A single slash stands for the web itself, the root of the tree.
    EXPECT_EQ(WebOpenScript::ChooseFolder(shown, "/"), "");
    EXPECT_EQ(shown.tvFolders.SelectedItem(), shown.tvFolders.Roots().front());
    // Here images exists and only videos does not. The whole path has to be found before anything
    // is selected, so the root stays chosen.
    EXPECT_EQ(WebOpenScript::ChooseFolder(shown, "images/videos"), "the web has no folder \"images/videos\"");
    EXPECT_EQ(shown.tvFolders.SelectedItem(), shown.tvFolders.Roots().front()) << "nothing was clicked";
  });
}

TEST_F(WebOpenScriptTest, AListedFileIsClickedAndAnotherNameIsTyped) {
  frmWebOpen dialog;
  Run(dialog, false, [](frmWebOpen& shown) {
    // The name matches without regard to case, and the click puts the listed spelling, B.JPG, in
    // the box.
    PlayAll(shown, {{"folder", "images"}, {"file", "b.jpg"}});
    EXPECT_EQ(shown.lvFiles.SelectedIndex(), 1);
    EXPECT_EQ(shown.txtFileName.Text(), "B.JPG");
    // A name that is not in the list is typed instead. It has no extension, so the dialog adds
    // .jpg when OK is pressed.
    PlayAll(shown, {{"file", "new picture"}});
    EXPECT_EQ(shown.txtFileName.Text(), "new picture") << "typed over the box";
    PlayAll(shown, {{"ok", ""}});
  });
  EXPECT_EQ(dialog.FileSelected, 1);
  EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + "/images/new picture.jpg");
}

TEST_F(WebOpenScriptTest, ViewsFileTypesNewFoldersAndCancel) {
  frmWebOpen dialog;
  Run(dialog, true, [this](frmWebOpen& shown) {
    PlayAll(shown, {{"view", "list"}});
    EXPECT_EQ(shown.lvFiles.View(), forms::lvwList);
    PlayAll(shown, {{"view", "report"}, {"filter", "4"}});
    EXPECT_EQ(shown.lvFiles.View(), forms::lvwReport);
    EXPECT_EQ(Listed(shown), Texts{"index.htm"});
    // The upper limit depends on the dialog, so it is checked when the line runs, while CheckLine
    // can refuse only what is no number from 1.
    EXPECT_EQ(WebOpenScript::ChooseFileType(shown, 5), "the dialog has 4 file types");
    // The folder is made inside the chosen one, gets the given name and is selected afterwards.
    PlayAll(shown, {{"folder", "docs"}, {"new-folder", "old letters"}});
    EXPECT_EQ(FoldersIn("docs"), Texts{"old letters"});
    EXPECT_EQ(shown.tvFolders.SelectedItem(), FindNode(shown, "docs/old letters"));
    PlayAll(shown, {{"cancel", ""}});
    EXPECT_FALSE(shown.Visible());
  });
  EXPECT_EQ(dialog.FileSelected, 0);
}

TEST_F(WebOpenScriptTest, ANewFolderThatCannotBeMadeLeavesNothingToName) {
  // A file already has the name under which the dialog first makes a folder, so making it fails
  // before "mine" can be given as its name.
  PutFile("New_Folder");
  // The answer is queued first, because the box opens while the line is being played.
  m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  // The line still counts as done: the failure is told by the dialog's own message box and not by
  // the returned text.
  Run(dialog, true, [](frmWebOpen& shown) { PlayAll(shown, {{"new-folder", "mine"}}); });
  EXPECT_EQ(Prompts(), Texts{"Unable to create new folder."});
  EXPECT_FALSE(FolderExists("mine"));
}

// An empty message means that no box is expected. When fileSelected is 0, chosen is ignored and
// the result has to be empty.
struct PickCase {
  const char* name;
  const char* address;
  int fileSelected;
  const char* chosen;  // after the web's address
  const char* message;
};

// Googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// WebDialogTest is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second test base.
class WebOpenScriptPickTest : public WebDialogTest, public testing::WithParamInterface<PickCase> {};

TEST_P(WebOpenScriptPickTest, PickingAnAddressChoosesItsFolderAndFileThenPressesOk) {
  const PickCase& c = GetParam();
  // An answer is queued only for a case that expects a box.
  if (*c.message) m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  // The returned text is empty even when the dialog refuses the file, since the pick itself was
  // carried out; the refusal shows up in Prompts.
  Run(dialog, true, [&](frmWebOpen& shown) { EXPECT_EQ(WebOpenScript::PickAddress(shown, c.address), ""); });
  EXPECT_EQ(dialog.FileSelected, c.fileSelected);
  EXPECT_EQ(dialog.strSelectedFileName, c.fileSelected ? std::string(kWebAddress) + c.chosen : "");
  EXPECT_EQ(Prompts(), *c.message ? Texts{c.message} : Texts{});
}

// The result has the spelling of the list, so SEA.JPG comes back as sea.jpg. c.png is in the
// folder, but the file type in force hides it and the dialog refuses it.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WebOpenScriptPickTest,
    testing::Values(PickCase{"AFullAddress", "file:///C:/webs/My Web/images/a.gif", 1, "/images/a.gif", ""},
                    PickCase{"APathInsideTheWeb", "images/photos/SEA.JPG", 1, "/images/photos/sea.jpg", ""},
                    PickCase{"ADeepFileWithALeadingSlash", "/Archive/old/older/x.gif", 1, "/Archive/old/older/x.gif",
                             ""},
                    PickCase{"AFileTheTypeHides", "images/c.png", 0, "",
                             "Unable to locate the specified file. Please specify a valid file name."}),
    [](const testing::TestParamInfo<PickCase>& param) { return std::string(param.param.name); });

TEST_F(WebOpenScriptTest, PickingAnAddressOfNoFolderOrNoFileSaysSo) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    // In both cases PickAddress stops before OK is pressed, so the dialog stays open and can take
    // another address.
    EXPECT_EQ(WebOpenScript::PickAddress(shown, "pictures/a.gif"), "the web has no folder \"pictures\"");
    EXPECT_EQ(WebOpenScript::PickAddress(shown, "images/"), "\"images/\" names no file");
    EXPECT_TRUE(shown.Visible());
  });
}

TEST_F(WebOpenScriptTest, TheExplorerButtonTakesADiskFileOrComesBackWhenCancelled) {
  frmWebOpen dialog;
  Run(dialog, false, [](frmWebOpen& shown) {
    // An empty text cancels the file dialog and brings the web dialog back with nothing chosen.
    EXPECT_EQ(WebOpenScript::UseExplorer(shown, ""), "");
    EXPECT_TRUE(shown.Visible());
    EXPECT_EQ(WebOpenScript::UseExplorer(shown, "C:\\out\\copy"), "");
  });
  EXPECT_EQ(m_ui.FileDialogs().size(), 2u);
  // 2 marks a file taken from the disk, where 1 marks one in the web. The extension is added to
  // the disk path as well.
  EXPECT_EQ(dialog.FileSelected, 2);
  EXPECT_EQ(dialog.strSelectedFileName, "C:\\out\\copy.jpg");
}

struct CheckCase {
  const char* verb;
  const char* text;
  const char* problem;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.verb << " " << c.text; }

// CheckLine looks only at the words of a line, so no dialog is needed here.
class WebOpenScriptCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(WebOpenScriptCheckTest, ALineIsCheckedBeforeItRuns) {
  EXPECT_EQ(WebOpenScript::CheckLine(GetParam().verb, GetParam().text), GetParam().problem);
}

// The whole text has to be a number, so "2x" is refused and not read as 2, and 99999999999, too
// large for 32 bits, is refused and not wrapped. A text may hold blanks, as folder and file names
// do.
INSTANTIATE_TEST_SUITE_P(
    Lines, WebOpenScriptCheckTest,
    testing::Values(CheckCase{"folder", "My Web/old letters", ""},
                    CheckCase{"folder", "", "\"folder\" needs what to act on"}, CheckCase{"file", "a b.gif", ""},
                    CheckCase{"new-folder", "", "\"new-folder\" needs what to act on"}, CheckCase{"view", "report", ""},
                    CheckCase{"view", "tiles", "\"view\" takes list or report"}, CheckCase{"filter", "2", ""},
                    CheckCase{"filter", "0", "\"filter\" takes a file type number from 1"},
                    CheckCase{"filter", "2x", "\"filter\" takes a file type number from 1"},
                    CheckCase{"filter", "99999999999", "\"filter\" takes a file type number from 1"},
                    CheckCase{"ok", "", ""}, CheckCase{"ok", "now", "\"ok\" takes nothing"},
                    CheckCase{"cancel", "", ""}, CheckCase{"jump", "images", "the web dialog has no \"jump\""}));

}  // namespace
