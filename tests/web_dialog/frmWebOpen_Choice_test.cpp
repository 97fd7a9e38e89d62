// What the web dialog hands back: OK's rules for opening and for saving, Cancel and the close
// box, and the Explorer button's disk file.

#include <gtest/gtest.h>

#include <ostream>

#include "web_dialog_fixture.h"

namespace {

// Two tables of cases and a few single tests script a user against frmWebOpen on the headless
// toolkit. Answers to message boxes and to the disk dialog are queued first, because the dialog
// runs modally and the user's clicks happen inside the callback given to Run or Play. What the
// caller would get is read after that returns: FileSelected is 0 for nothing, 1 for a file of the
// web and 2 for a file from disk, with its address or path in strSelectedFileName. In both tables
// an empty text stands for something that must not happen, and the test body then checks its
// absence.
constexpr const char* kNotFound = "Unable to locate the specified file. Please specify a valid file name.";
constexpr const char* kInvalid = "File name contains invalid characters.";

struct OkCase {
  const char* name;
  bool modeOpen;
  const char* folder;  // path inside the web
  int fileType;        // cmbFileTypes entry
  const char* typed;
  int answer;           // the answer to the replace question; 0: none is asked
  const char* message;  // the refusal shown; empty: none
  const char* chosen;   // what the caller gets after the web address; empty: the dialog stays open
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.name; }

// The same fixture serves the table and the TEST_F tests below; those have no parameter, so they
// must not call GetParam.
class frmWebOpenOkTest : public WebDialogTest, public testing::WithParamInterface<OkCase> {};

TEST_P(frmWebOpenOkTest, AcceptsOrRefusesTheTypedName) {
  const OkCase& c = GetParam();
  // Queued in the order the boxes would appear, the replace question before a refusal, which is
  // also the order they are checked in below.
  if (c.answer) m_ui.AnswerMsgBox(c.answer);
  if (*c.message) m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  bool stayedOpen = false;
  Run(dialog, c.modeOpen, [&](frmWebOpen& shown) {
    // FindNode returns nullptr for an unknown path and the result is dereferenced at once, so a
    // folder named in the table must exist in the fixture's web.
    shown.tvFolders.UserClickNode(*FindNode(shown, c.folder));
    shown.cmbFileTypes.UserSelect(c.fileType);
    shown.txtFileName.UserType(c.typed);
    shown.btnOK.UserClick();
    // Visibility has to be noted inside the callback: Play closes a dialog left open with Cancel,
    // so after Run both outcomes would look alike.
    stayedOpen = shown.Visible();
    if (stayedOpen) {
      EXPECT_EQ(shown.ActiveControl(), &shown.txtFileName);
    }
  });
  const std::string title = c.modeOpen ? "Open" : "Save";
  // Index of the next box to check. Each expected box moves it on, so the size check at the end
  // also catches a box nobody expected; with neither a question nor a refusal it stays 0 and the
  // list must be empty.
  std::size_t box = 0;
  if (c.answer) {
    ASSERT_GT(m_ui.MessageBoxes().size(), box);
    const forms::MessageBoxRequest& question = m_ui.MessageBoxes()[box++].request;
    EXPECT_EQ(question.prompt, std::string(c.typed) + " already exists.\r\nDo you want to replace it ?");
    EXPECT_EQ(question.buttons, forms::vbYesNo);
    EXPECT_EQ(question.icon, forms::vbQuestion);
    // The second of the Yes and No buttons, so the default keeps the existing file.
    EXPECT_EQ(question.defaultButton, 2);
    EXPECT_EQ(question.title, "Save");
  }
  if (*c.message) {
    ASSERT_GT(m_ui.MessageBoxes().size(), box);
    const forms::MessageBoxRequest& refusal = m_ui.MessageBoxes()[box++].request;
    EXPECT_EQ(refusal.prompt, c.message);
    EXPECT_EQ(refusal.buttons, forms::vbOKOnly);
    EXPECT_EQ(refusal.icon, forms::vbCritical);
    EXPECT_EQ(refusal.title, title);
  }
  EXPECT_EQ(m_ui.MessageBoxes().size(), box);
  if (*c.chosen) {
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(dialog.FileSelected, 1);
    EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + c.chosen);
    // Saving over c.png under the image filter raises no question, so its answer is 0 and the flag
    // must stay false although the file exists.
    EXPECT_EQ(dialog.ReplacesFile, c.answer == forms::vbYes) << "only a file the user agreed to replace";
  } else {
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.FileSelected, 0) << "closed by Cancel after the refusal";
    EXPECT_EQ(dialog.strSelectedFileName, "");
  }
}

// File type 0 is the image filter and 3 is all files, which is why c.png is refused under 0. The
// typed "  b.jpg " loses its spaces, matches without regard to case and comes back as B.JPG.
// Saving "photo" gains .jpg from the DefaultExt that Prepare sets. The case names become test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, frmWebOpenOkTest,
    testing::Values(
        OkCase{"OpenAListedFile", true, "images", 0, "a.gif", 0, "", "/images/a.gif"},
        OkCase{"OpenTakesTheNameAsTheWebListsIt", true, "images", 0, "  b.jpg ", 0, "", "/images/B.JPG"},
        OkCase{"OpenAFileOfTheRoot", true, "", 3, "index.htm", 0, "", "/index.htm"},
        OkCase{"OpenADeepFile", true, "Archive/old/older", 0, "x.gif", 0, "", "/Archive/old/older/x.gif"},
        OkCase{"OpenRefusesAFileOfAnotherType", true, "images", 0, "c.png", 0, kNotFound, ""},
        OkCase{"OpenRefusesAMissingFile", true, "images", 0, "d.gif", 0, kNotFound, ""},
        OkCase{"OpenAddsNoExtensionOfItsOwn", true, "images", 3, "a", 0, kNotFound, ""},
        OkCase{"SaveANewNameWithTheDefaultExtension", false, "images", 0, "photo", 0, "", "/images/photo.jpg"},
        OkCase{"SaveANewNameWithItsOwnExtension", false, "images/photos", 0, "beach.gif", 0, "",
               "/images/photos/beach.gif"},
        OkCase{"SaveOverAListedFileWhenTheUserSaysYes", false, "images", 0, "a.gif", forms::vbYes, "", "/images/a.gif"},
        OkCase{"SaveKeepsTheDialogWhenTheUserSaysNo", false, "images", 0, "a.gif", forms::vbNo, "", ""},
        OkCase{"SaveAsksNothingForAFileTheTypeHides", false, "images", 0, "c.png", 0, "", "/images/c.png"},
        OkCase{"SaveRefusesAForbiddenCharacter", false, "images", 0, "a#b", 0, kInvalid, ""},
        OkCase{"SaveRefusesALeadingPoint", false, "images", 0, ".hidden", 0, kInvalid, ""}),
    [](const testing::TestParamInfo<OkCase>& param) { return std::string(param.param.name); });

TEST_F(frmWebOpenOkTest, ABlankNameDoesNothing) {
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    shown.txtFileName.UserType("   ");
    shown.UserPressEnter();
    EXPECT_TRUE(shown.Visible());
  });
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
}

TEST_F(frmWebOpenOkTest, TheWebNameInTheAddressIsReplacedOnceAtTheStart) {
  // The web's name now occurs three times in the resulting address: as the web, as a folder and in
  // the file name. Replacing each occurrence, or the wrong one, would spoil the path compared at
  // the end.
  PutFile("My Web/My Web.gif");
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    shown.tvFolders.UserClickNode(*FindNode(shown, "My Web"));
    shown.lvFiles.UserClickItem(0);
    shown.UserPressEnter();
  });
  EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + "/My Web/My Web.gif");
}

TEST_F(frmWebOpenOkTest, CancelEscapeAndTheCloseBoxChooseNothing) {
  for (int way = 0; way < 3; ++way) {
    frmWebOpen dialog;
    Run(dialog, true, [way](frmWebOpen& shown) {
      shown.tvFolders.UserClickNode(*FindNode(shown, "images"));
      // A file is picked first so that each way of leaving has a selection to discard.
      shown.lvFiles.UserClickItem(0);
      if (way == 0) shown.btnCancel.UserClick();
      if (way == 1) shown.UserPressEscape();
      if (way == 2) shown.UserClose();
    });
    EXPECT_EQ(dialog.FileSelected, 0) << way;
    EXPECT_EQ(dialog.strSelectedFileName, "") << way;
  }
}

struct ExplorerCase {
  const char* name;
  bool modeOpen;
  const char* defaultExt;
  const char* answer;  // the disk dialog's choice; empty: cancelled
  // Counts from 1, unlike the filters vector: 2 means the GIF entry, which the test reads as
  // filters[1].
  int filterIndex;
  int flags;
  const char* message;  // empty: none
  const char* chosen;   // empty: the web dialog stays open
};

void PrintTo(const ExplorerCase& c, std::ostream* os) { *os << c.name; }

class frmWebOpenExplorerTest : public WebDialogTest, public testing::WithParamInterface<ExplorerCase> {};

TEST_P(frmWebOpenExplorerTest, TheDiskDialogPicksAFileOrLeavesTheWebDialogOpen) {
  const ExplorerCase& c = GetParam();
  if (*c.answer) {
    m_ui.AnswerFileDialog(c.answer);
  } else {
    m_ui.CancelFileDialog();
  }
  if (*c.message) m_ui.AnswerMsgBox(forms::vbOK);
  frmWebOpen dialog;
  Prepare(dialog, c.modeOpen);
  // Must follow Prepare, which sets "jpg" itself when saving; this is why the test calls Prepare
  // and Play separately instead of Run.
  dialog.DefaultExt = c.defaultExt;
  bool stayedOpen = false;
  Play(dialog, [&](frmWebOpen& shown) {
    shown.btnExplorer.UserClick();
    stayedOpen = shown.Visible();
  });
  ASSERT_EQ(m_ui.FileDialogs().size(), 1u);
  const forms::FileDialogRequest& request = m_ui.FileDialogs()[0];
  EXPECT_EQ(request.save, !c.modeOpen);
  EXPECT_EQ(request.filterIndex, c.filterIndex);
  EXPECT_EQ(request.flags, c.flags);
  ASSERT_EQ(request.filters.size(), 4u);
  EXPECT_EQ(request.filters[1].description, "GIF files");
  EXPECT_EQ(request.initDir, "");
  if (*c.message) {
    ASSERT_EQ(m_ui.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.prompt, c.message);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbCritical);
    EXPECT_EQ(m_ui.MessageBoxes()[0].request.title, c.modeOpen ? "Open" : "Save");
  } else {
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
  }
  EXPECT_EQ(stayedOpen, !*c.chosen);
  // A cancelled disk dialog and a refused name both give 0 and leave the web dialog open.
  EXPECT_EQ(dialog.FileSelected, *c.chosen ? 2 : 0);
  EXPECT_EQ(dialog.strSelectedFileName, c.chosen);
}

constexpr int kOpenFlags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
constexpr int kSaveFlags = forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly;

// The starting filter follows DefaultExt whatever its case: "GIF" gives 2, "jpeg" gives 3. For
// C:\my.pictures\pic the only point is in a folder, so the name counts as having no extension and
// becomes pic.jpg.
INSTANTIATE_TEST_SUITE_P(
    Choices, frmWebOpenExplorerTest,
    testing::Values(ExplorerCase{"OpenADiskFile", true, "", "Z:\\tmp\\pic.gif", 1, kOpenFlags, "", "Z:\\tmp\\pic.gif"},
                    ExplorerCase{"OpenCancelled", true, "", "", 1, kOpenFlags, "", ""},
                    ExplorerCase{"OpenAHiddenName", true, "", "C:\\pics\\.gif", 1, kOpenFlags,
                                 "Invalid file name specified.", ""},
                    ExplorerCase{"SaveAGifStartsOnGifFiles", false, "GIF", "C:\\out\\pic.gif", 2, kSaveFlags, "",
                                 "C:\\out\\pic.gif"},
                    ExplorerCase{"SaveAJpegStartsOnJpegFiles", false, "jpeg", "C:\\out\\pic.jpeg", 3, kSaveFlags, "",
                                 "C:\\out\\pic.jpeg"},
                    ExplorerCase{"SaveAddsTheDefaultExtension", false, "jpg", "C:\\out\\pic", 3, kSaveFlags, "",
                                 "C:\\out\\pic.jpg"},
                    ExplorerCase{"SaveLooksAtTheNameNotItsFolders", false, "jpg", "C:\\my.pictures\\pic", 3, kSaveFlags,
                                 "", "C:\\my.pictures\\pic.jpg"},
                    ExplorerCase{"SaveAHiddenName", false, "jpg", "C:\\out\\.pic", 3, kSaveFlags,
                                 "Invalid file name specified.", ""},
                    ExplorerCase{"SaveCancelled", false, "gif", "", 2, kSaveFlags, "", ""}),
    [](const testing::TestParamInfo<ExplorerCase>& param) { return std::string(param.param.name); });

// The disk dialog asks about the file it gives back; the file the web dialog names after it, the
// default extension added, is one nobody agreed to replace.
TEST_F(frmWebOpenExplorerTest, ReplacesOnlyTheDiskFileTheUserAgreedToReplace) {
  // Both files exist, so either answer makes the disk dialog ask its question.
  test_support::WriteNativeFile(m_prefix.DriveC() / "out" / "pic.jpg", "old");
  test_support::WriteNativeFile(m_prefix.DriveC() / "out" / "pic", "old");
  // In the first round the user agrees to replace pic.jpg and gets exactly that, so the flag is
  // true. In the second the consent is for pic, but the added extension turns the result into
  // pic.jpg, so the flag must be false.
  for (const auto& [answer, replaces] : {std::pair{"C:\\out\\pic.jpg", true}, std::pair{"C:\\out\\pic", false}}) {
    m_ui.AnswerFileDialog(answer);
    m_ui.AnswerMsgBox(forms::vbYes);  // the dialog's question
    frmWebOpen dialog;
    Prepare(dialog, false);
    dialog.DefaultExt = "jpg";
    Play(dialog, [](frmWebOpen& shown) { shown.btnExplorer.UserClick(); });
    EXPECT_EQ(dialog.strSelectedFileName, "C:\\out\\pic.jpg");
    EXPECT_EQ(dialog.ReplacesFile, replaces) << answer;
  }
}

TEST_F(frmWebOpenExplorerTest, AfterACancelledDiskDialogTheWebCanStillBeChosen) {
  m_ui.CancelFileDialog();
  frmWebOpen dialog;
  Run(dialog, true, [](frmWebOpen& shown) {
    shown.btnExplorer.UserClick();
    shown.tvFolders.UserClickNode(*FindNode(shown, "images/photos"));
    shown.lvFiles.UserClickItem(0);
    shown.btnOK.UserClick();
  });
  // The value 1 shows that the cancelled disk dialog left no trace in the later choice from the
  // web.
  EXPECT_EQ(dialog.FileSelected, 1);
  EXPECT_EQ(dialog.strSelectedFileName, std::string(kWebAddress) + "/images/photos/sea.jpg");
}

}  // namespace
