// Save and Save as to the disk and to the web, their refusals and failures, and closing with a
// modified image.

#include <gtest/gtest.h>

#include "frmImageTinctoria_fixture.h"

namespace {
using namespace image_editor_test;

// The prompts are compared as whole strings, so these texts must match the window's wording down
// to the space before the question mark.
constexpr const char* kReplace = "Are you sure you want to replace the current file ?";
constexpr const char* kTypes = "Source and destination file types do not match.";
constexpr const char* kModified = "The image has been modified. Do you want to save the changes ?";

class ImageWindowSave : public ImageWindowTest {
 protected:
  // A recoloured disk image in an open window.
  frmImageTinctoria& StartRecoloured(const std::string& path, const std::string& bytes) {
    // The file must exist before it is opened. The single drag then counts as one change, so
    // closing the window asks about saving unless the test has saved first.
    Put(path, bytes);
    frmImageTinctoria& window = Start();
    OpenFromDisk(path);
    Drag(window.slHue, 90);
    return window;
  }
};

TEST_F(ImageWindowSave, SaveAsksFirstAndNoChangesNothing) {
  frmImageTinctoria& window = StartRecoloured("C:\\Pics\\a.gif", Gif());
  m_ui.AnswerMsgBox(forms::vbNo);
  window.btnSave.UserClick();
  EXPECT_EQ(Prompts(), std::vector<std::string>{kReplace});
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.buttons, forms::vbYesNo);
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbQuestion);
  // The recolouring lives only in the working file, so after No the disk file still holds its
  // first bytes.
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), Gif());
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_EQ(window.Document().ChangeCount, 1);
  // The change is still pending, so closing asks again and needs an answer of its own.
  m_ui.AnswerMsgBox(forms::vbNo);
  window.UserClose();
}

TEST_F(ImageWindowSave, SaveWritesTheDiskFileAndClosesTheWindow) {
  frmImageTinctoria& window = StartRecoloured("C:\\Pics\\a.gif", Gif());
  // The working file is read now because a successful save closes the window, and closing deletes
  // the temporary copies.
  const std::string recoloured = Read(window.Document().WorkingFile);
  m_ui.AnswerMsgBox(forms::vbYes);
  window.btnSave.UserClick();
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), recoloured);
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Prompts(), std::vector<std::string>{kReplace}) << "the closing does not ask again";
  EXPECT_EQ(TimesLogged("Saving disk image..."), 1);
  // Saving ends in the same closing sequence as the Close button, with the same two calls.
  EXPECT_EQ(m_frontPage->TimesBroughtToTop(), 2);
  EXPECT_TRUE(TempContents().empty());
}

TEST_F(ImageWindowSave, AFailedSaveKeepsTheWindowAndTheChanges) {
  frmImageTinctoria& window = StartRecoloured("C:\\Pics\\a.gif", Gif());
  // Without its folder the file cannot be written. The replace question still comes first, so two
  // answers are needed: Yes, then OK for the error.
  std::filesystem::remove_all(Native("C:\\Pics"));
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.AnswerMsgBox(forms::vbOK);
  window.btnSave.UserClick();
  EXPECT_EQ(Prompts(), (std::vector<std::string>{kReplace, "Error occured while saving the image."}));
  EXPECT_TRUE(window.IsLoaded());
  // A failed save must not count as saved: the change stays pending and the pristine copy stays
  // untouched, so the user can try again or reset.
  EXPECT_EQ(window.Document().ChangeCount, 1);
  EXPECT_EQ(Read(window.Document().PristineCopy), Gif());

  // Closing: a save that fails keeps the window open with its image; No closes without saving.
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.AnswerMsgBox(forms::vbOK);
  // Yes runs into the same failed write, and OK dismisses its error. The close is then called off,
  // because going on would delete the only recoloured copy.
  window.UserClose();
  EXPECT_TRUE(window.IsLoaded());
  EXPECT_TRUE(Exists(window.Document().WorkingFile));
  m_ui.AnswerMsgBox(forms::vbCancel);
  window.UserClose();
  EXPECT_TRUE(window.IsLoaded());
  m_ui.AnswerMsgBox(forms::vbNo);
  window.UserClose();
  EXPECT_FALSE(window.IsLoaded());
  // The last prompt is the question itself, so after No neither a save nor an error followed.
  EXPECT_EQ(Prompts().back(), kModified);
  EXPECT_TRUE(TempContents().empty());
}

TEST_F(ImageWindowSave, ClosingWithYesSavesFirst) {
  frmImageTinctoria& window = StartRecoloured("C:\\Pics\\a.gif", Gif());
  const std::string recoloured = Read(window.Document().WorkingFile);
  // One answer is enough: Yes to the modified image question also stands for replacing the file.
  m_ui.AnswerMsgBox(forms::vbYes);
  window.btnCancel.UserClick();
  EXPECT_FALSE(window.IsLoaded());
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), recoloured);
}

struct SaveAsCase {
  const char* name;
  const char* source;
  const char* chosen;
  bool accepted;
};

// The fixture inherits StartRecoloured and adds only the case, so each row begins with a
// recoloured image of its source type.
class ImageWindowSaveAs : public ImageWindowSave, public testing::WithParamInterface<SaveAsCase> {};

TEST_P(ImageWindowSaveAs, KeepsTheImageType) {
  const std::string source = std::string("C:\\Pics\\") + GetParam().source;
  // The sources are either GIF or JPEG, so this one flag picks the test data, the expected filter
  // and the bytes compared at the end.
  const bool gif = source.ends_with(".gif");
  frmImageTinctoria& window = StartRecoloured(source, gif ? Gif() : Jpeg());
  const std::string recoloured = Read(window.Document().WorkingFile);
  const std::string chosen = std::string("C:\\Out\\") + GetParam().chosen;
  // The folder must exist, or an accepted save would fail for a reason that has nothing to do with
  // the type.
  std::filesystem::create_directories(Native("C:\\Out"));
  m_ui.AnswerFileDialog(chosen);
  // Only a refusal shows a message. The accepted cases queue no answer and check below that none
  // was needed.
  if (!GetParam().accepted) m_ui.AnswerMsgBox(forms::vbOK);
  window.btnSaveAs.UserClick();
  const forms::FileDialogRequest& dialog = m_ui.FileDialogs().back();
  EXPECT_TRUE(dialog.save);
  // The dialog opens on the filter for the image's own type.
  EXPECT_EQ(dialog.filterIndex, gif ? 2 : 3);
  // The dialog itself asks before overwriting, so the window does not add its own replace
  // question.
  EXPECT_EQ(dialog.flags, forms::cdlOFNOverwritePrompt | forms::cdlOFNHideReadOnly);
  if (GetParam().accepted) {
    EXPECT_TRUE(m_ui.MessageBoxes().empty());
    EXPECT_EQ(Read(chosen), recoloured);
    EXPECT_FALSE(window.IsLoaded());
  } else {
    EXPECT_EQ(Prompts(), std::vector<std::string>{kTypes});
    EXPECT_FALSE(Exists(chosen));
    EXPECT_TRUE(window.IsLoaded());
    // After a refusal the image is still modified, so closing it needs a No.
    m_ui.AnswerMsgBox(forms::vbNo);
    window.UserClose();
  }
  // Save as never touches the source file, whether the new name was accepted or refused.
  EXPECT_EQ(Read(source), gif ? Gif() : Jpeg());
}

INSTANTIATE_TEST_SUITE_P(Types, ImageWindowSaveAs,
                         testing::Values(SaveAsCase{"GifAsJpegIsRefused", "a.gif", "a.jpg", false},
                                         SaveAsCase{"GifAsUpperCaseGif", "a.gif", "b.GIF", true},
                                         SaveAsCase{"JpegAsJpg", "a.jpeg", "b.jpg", true},
                                         SaveAsCase{"JpegAsBmpIsRefused", "a.jpg", "b.bmp", false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ImageWindowSave, CancellingTheSaveAsDialogEndsSilently) {
  frmImageTinctoria& window = StartRecoloured("C:\\Pics\\a.gif", Gif());
  m_ui.CancelFileDialog();
  window.btnSaveAs.UserClick();
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
  EXPECT_TRUE(window.IsLoaded());
  // The cancelled dialog saved nothing, so the change is still there and closing asks about it.
  m_ui.AnswerMsgBox(forms::vbNo);
  window.UserClose();
}

class ImageWindowWebSave : public ImageWindowSave {
 protected:
  // The web counterpart of StartRecoloured: the image is opened through the web dialog, so its
  // target is a web address, and one drag leaves it modified.
  frmImageTinctoria& StartWithWebImage() {
    Put("C:\\Web\\images\\a.gif", Gif());
    StartFrontPage();
    frmImageTinctoria& window = Start();
    PickInWebDialog("images", "a.gif");
    window.btnOpen.UserClick();
    Drag(window.slHue, 90);
    return window;
  }
};

TEST_F(ImageWindowWebSave, SaveUploadsIntoTheImagesWebFolder) {
  frmImageTinctoria& window = StartWithWebImage();
  const std::string recoloured = Read(window.Document().WorkingFile);
  m_ui.AnswerMsgBox(forms::vbYes);
  window.btnSave.UserClick();
  // The test web is a folder on the disk, so the upload can be checked by reading the file there.
  EXPECT_EQ(Read("C:\\Web\\images\\a.gif"), recoloured);
  EXPECT_EQ(TimesLogged("Saving web image..."), 1);
  EXPECT_FALSE(window.IsLoaded());
}

TEST_F(ImageWindowWebSave, SaveAsChoosesANewWebNameOfTheSameType) {
  frmImageTinctoria& window = StartWithWebImage();
  const std::string recoloured = Read(window.Document().WorkingFile);
  std::filesystem::create_directories(Native("C:\\Web\\copies"));
  // The OK is for the refusal of red.jpg: a GIF may not be saved under a JPEG name on the web
  // either.
  m_ui.AnswerMsgBox(forms::vbOK);
  PickInWebDialog("copies", "red.jpg");
  window.btnSaveAs.UserClick();
  EXPECT_EQ(Prompts(), std::vector<std::string>{kTypes});
  // The refusal keeps the window and its image, so the second attempt can start from the same
  // state.
  EXPECT_TRUE(window.IsLoaded());

  PickInWebDialog("copies", "red");  // the dialog adds the image's own extension
  window.btnSaveAs.UserClick();
  EXPECT_EQ(Read("C:\\Web\\copies\\red.gif"), recoloured);
  // The image the window was opened with stays as it was; only the new name receives the
  // recoloured bytes.
  EXPECT_EQ(Read("C:\\Web\\images\\a.gif"), Gif());
  EXPECT_FALSE(window.IsLoaded());
}

TEST_F(ImageWindowWebSave, SaveAsThroughExplorerWritesADiskFile) {
  frmImageTinctoria& window = StartWithWebImage();
  const std::string recoloured = Read(window.Document().WorkingFile);
  std::filesystem::create_directories(Native("C:\\Out"));
  // The dialog's Explorer button turns a web image into a disk save, so the chosen path decides
  // where the bytes go, not the image's source.
  PickThroughExplorer("C:\\Out\\red.gif");
  window.btnSaveAs.UserClick();
  EXPECT_EQ(Read("C:\\Out\\red.gif"), recoloured);
  // The log line confirms that the disk route was taken and nothing was uploaded.
  EXPECT_EQ(TimesLogged("Saving disk image..."), 1);
  EXPECT_FALSE(window.IsLoaded());
}

}  // namespace
