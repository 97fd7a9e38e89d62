// Opening images from the disk and from the web, the question about a modified image, Reset.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "frmImageTinctoria_fixture.h"
#include "imaging/picture.h"

namespace {
using namespace image_editor_test;

using ImageWindowOpen = ImageWindowTest;

// LoadPicture reads a file when given a string_view. Image data held in a string is turned into
// bytes first, so that it is decoded from memory instead.
std::vector<std::uint8_t> Bytes(const std::string& file) { return {file.begin(), file.end()}; }

TEST_F(ImageWindowOpen, ADiskJpegShowsItsSizeAndTheQualityFactor) {
  Put("C:\\Pics\\photo.jpg", Jpeg(640, 480));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\photo.jpg");
  ASSERT_EQ(m_ui.FileDialogs().size(), 1u);
  const forms::FileDialogRequest& dialog = m_ui.FileDialogs()[0];
  EXPECT_FALSE(dialog.save);
  EXPECT_EQ(dialog.filters.size(), 4u);
  EXPECT_EQ(dialog.flags, forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
  EXPECT_EQ(window.Caption(), "Image Tinctoria - photo.jpg (640x480)");
  EXPECT_TRUE(window.frameQF.Visible());
  // The text box and its scroll bar show the same factor and have to agree.
  EXPECT_EQ(window.txtQF.Text(), "75");
  EXPECT_EQ(window.vsQF.Value(), 75);
  EXPECT_TRUE(window.btnSave.Enabled());
  EXPECT_TRUE(window.btnSaveAs.Enabled());
  EXPECT_TRUE(window.btnReset.Enabled());
  EXPECT_EQ(window.Document().SourceKind, kSourceDisk);
  EXPECT_EQ(window.Document().ChangeCount, 0);
  EXPECT_EQ(TimesLogged("Opening disk image C:\\Pics\\photo.jpg..."), 1);
  EXPECT_EQ(TimesLogged("Processing file..."), 3) << "the change handling of each slider";
  // JPEG loses detail each time it is encoded, so the picture is compared with the working file
  // and not with the file on the disk.
  EXPECT_TRUE(window.picImage.Picture()->rgba ==
              imaging::LoadPicture(std::string_view(window.Document().WorkingFile)).rgba)
      << "the picture shows the working file, re-encoded at 75";
  EXPECT_TRUE(m_ui.MessageBoxes().empty());

  Put("C:\\Pics\\logo.gif", Gif(120, 60));
  // No answer is queued for a question here: the first image has no changes, so the second
  // replaces it at once.
  OpenFromDisk("C:\\Pics\\logo.gif");
  EXPECT_EQ(window.Caption(), "Image Tinctoria - logo.gif (120x60)");
  EXPECT_FALSE(window.frameQF.Visible()) << "a GIF has no quality factor";
  // The count includes the first Open, when no image was open yet.
  EXPECT_EQ(TimesLogged("Closing image..."), 2) << "each Open command closes what was open";
}

TEST_F(ImageWindowOpen, CancellingTheDialogKeepsTheImage) {
  Put("C:\\Pics\\logo.gif", Gif());
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\logo.gif");
  // The second Open is cancelled in the dialog. The current image may only be closed after a file
  // has been chosen, or its working file would be gone by now.
  m_ui.CancelFileDialog();
  window.btnOpen.UserClick();
  EXPECT_EQ(window.Caption(), "Image Tinctoria - logo.gif (4x4)");
  EXPECT_TRUE(Exists(window.Document().WorkingFile));
  EXPECT_TRUE(window.btnSave.Enabled());
}

// The bytes are a C string and end at the first zero byte, so a case cannot contain one. The
// logged text is only the start of the line; the test checks the shared ending itself.
struct BadFileCase {
  const char* name;
  const char* bytes;
  const char* message;
  const char* logged;
};

// ImageWindowTest is already a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class ImageWindowBadFiles : public ImageWindowTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(ImageWindowBadFiles, LeaveTheWindowEmptyAndNothingBehind) {
  Put("C:\\Pics\\bad.gif", GetParam().bytes);
  m_ui.AnswerMsgBox(forms::vbOK);
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\bad.gif");
  EXPECT_EQ(Prompts(), std::vector<std::string>{GetParam().message});
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.icon, forms::vbCritical);
  EXPECT_TRUE(LogLines().back().starts_with(GetParam().logged)) << LogLines().back();
  EXPECT_TRUE(LogLines().back().ends_with(") occured while opening the image")) << LogLines().back();
  EXPECT_EQ(window.Caption(), "Image Tinctoria");
  EXPECT_FALSE(window.btnSave.Enabled());
  EXPECT_EQ(window.Document().SourceKind, kSourceNone);
  // Only the two band files of the running window remain, so the failed open has removed its own
  // copies.
  EXPECT_EQ(TempContents(), (std::vector<std::string>{"ColorBand.jpg", "pColorBand.jpg"}));
  EXPECT_EQ(Read("C:\\Pics\\bad.gif"), GetParam().bytes);
}

// 1E1 is hexadecimal for 481, Visual Basic's invalid picture error. The second case has a valid
// GIF signature but ends one byte into the screen size, so checking the signature alone would not
// catch it.
INSTANTIATE_TEST_SUITE_P(Files, ImageWindowBadFiles,
                         testing::Values(BadFileCase{"NotAPicture", "hello", "Invalid image file", "Error 1E1 ("},
                                         BadFileCase{"CutShort", "GIF89a\x04", "Invalid image file", "Error 1E1 ("}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ImageWindowOpen, AModifiedImageIsSavedOrDroppedOrKeptBeforeAnotherOpens) {
  Put("C:\\Pics\\a.gif", Gif());
  Put("C:\\Pics\\b.gif", Gif(8, 8));
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\a.gif");

  Drag(window.slHue, 90);
  // First round: Cancel comes before any file dialog, so the dialog count stays at the one from
  // opening a.gif, and the change is kept.
  m_ui.AnswerMsgBox(forms::vbCancel);
  window.btnOpen.UserClick();
  EXPECT_EQ(window.Document().ChangeCount, 1);
  EXPECT_TRUE(m_ui.FileDialogs().size() == 1) << "Cancel ends the command";

  // Second round: Yes saves first and the file dialog follows. Cancelling that dialog does not
  // undo the save, so a.gif stays open with no changes pending.
  m_ui.AnswerMsgBox(forms::vbYes);
  m_ui.CancelFileDialog();
  window.btnOpen.UserClick();
  EXPECT_NE(Read("C:\\Pics\\a.gif"), Gif()) << "saved, without the replace question";
  EXPECT_EQ(window.Document().ChangeCount, 0);
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (4x4)");

  // Third round: a new change after the save makes the image modified again, so the question
  // returns.
  Drag(window.slHue, -90);
  // Dragging alters only the working file. The disk file read here is therefore the saved one, and
  // No must leave it as it is.
  const std::string saved = Read("C:\\Pics\\a.gif");
  m_ui.AnswerMsgBox(forms::vbNo);
  OpenFromDisk("C:\\Pics\\b.gif");
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), saved);
  EXPECT_EQ(window.Caption(), "Image Tinctoria - b.gif (8x8)");
  // Three equal prompts, one for each round, also show that no other message came between them.
  EXPECT_EQ(Prompts(), std::vector<std::string>(3, "The image has been modified. Do you want to save the changes ?"));
  EXPECT_EQ(m_ui.MessageBoxes()[0].request.buttons, forms::vbYesNoCancel);
}

TEST_F(ImageWindowOpen, ResetGivesBackThePristineImageAndClosingThenAsksNothing) {
  Put("C:\\Pics\\a.gif", Gif());
  frmImageTinctoria& window = Start();
  OpenFromDisk("C:\\Pics\\a.gif");
  Drag(window.slSaturation, 300);
  Drag(window.slHue, 120);
  window.btnReset.UserClick();
  EXPECT_EQ(window.Document().ChangeCount, 0);
  EXPECT_EQ(window.slSaturation.Value(), 100);
  EXPECT_EQ(window.slHue.Value(), 0);
  EXPECT_EQ(window.lblHueValue.Caption(), "0");
  // Reset restores the working file byte for byte from the pristine copy, not by turning the
  // sliders back over altered pixels.
  EXPECT_EQ(Read(window.Document().WorkingFile), Read(window.Document().PristineCopy));
  // GIF keeps its pixels exactly, so here the picture can be compared with the original data,
  // unlike the JPEG above.
  EXPECT_TRUE(window.picImage.Picture()->rgba == imaging::LoadPicture(Bytes(Gif())).rgba);
  window.UserClose();
  EXPECT_TRUE(m_ui.MessageBoxes().empty());
  EXPECT_TRUE(TempContents().empty()) << "the copies and both band files are gone";
  EXPECT_EQ(Read("C:\\Pics\\a.gif"), Gif());
}

TEST_F(ImageWindowOpen, AWebImageComesThroughTheWebDialog) {
  Put("C:\\Web\\images\\a.gif", Gif(6, 3));
  StartFrontPage();
  frmImageTinctoria& window = Start();
  // The dialog is modal and runs inside the click, so the choice has to be scripted before it.
  PickInWebDialog("images", "a.gif");
  window.btnOpen.UserClick();
  EXPECT_EQ(m_ui.ModalForms(), std::vector<std::string>{"frmWebOpen"});
  EXPECT_EQ(window.Document().SourceKind, kSourceWeb);
  // The target is the web address joined with folder and name; a later Save uploads to it.
  EXPECT_EQ(window.Document().TargetPath, std::string(kWebAddress) + "/images/a.gif");
  EXPECT_EQ(TimesLogged("Opening web image file:///C:/Web/images/a.gif..."), 1);
  EXPECT_EQ(window.Caption(), "Image Tinctoria - a.gif (6x3)");
}

TEST_F(ImageWindowOpen, TheWebDialogsExplorerButtonOpensADiskFile) {
  Put("C:\\Pics\\photo.jpg", Jpeg());
  StartFrontPage();
  frmImageTinctoria& window = Start();
  PickThroughExplorer("C:\\Pics\\photo.jpg");
  window.btnOpen.UserClick();
  // The source kind follows the file that was picked, not the dialog it was picked in, so this
  // image counts as a disk image.
  EXPECT_EQ(window.Document().SourceKind, kSourceDisk);
  EXPECT_EQ(window.Document().TargetPath, "C:\\Pics\\photo.jpg");
  EXPECT_TRUE(window.frameQF.Visible());
}

TEST_F(ImageWindowOpen, AWebImageFrontPageCannotFetchLeavesTheWindowEmpty) {
  Put("C:\\Web\\images\\a.gif", Gif());
  StartFrontPage();
  frmImageTinctoria& window = Start();
  m_ui.PlayModal<frmWebOpen>([this](frmWebOpen& dialog) {
    // The file goes between the listing and the fetch.
    std::filesystem::remove(Native("C:\\Web\\images\\a.gif"));
    // These two fields and Hide are how the dialog hands its choice to the window: the address,
    // and the kind that decides how it is opened.
    dialog.strSelectedFileName = std::string(kWebAddress) + "/images/a.gif";
    dialog.FileSelected = kSourceWeb;
    dialog.Hide();
  });
  m_ui.AnswerMsgBox(forms::vbOK);
  window.btnOpen.UserClick();
  EXPECT_EQ(Prompts(), std::vector<std::string>{"Failed to open web image"});
  EXPECT_EQ(window.Document().SourceKind, kSourceNone);
  // The failed fetch must leave no document behind, neither a source kind nor the name of a
  // working file.
  EXPECT_TRUE(window.Document().WorkingFile.empty());
  EXPECT_FALSE(window.btnSave.Enabled());
}

}  // namespace
