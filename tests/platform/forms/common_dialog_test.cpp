/*
 * Drives a form's common dialog through a headless toolkit, which takes queued answers in place of
 * a user. A test queues the answer first, then calls ShowOpen or ShowSave, and reads back the
 * dialog's properties and the requests the toolkit recorded. The toolkit is declared before the
 * window and so outlives it. The parameterised part covers the question asked before a file is
 * replaced.
 */
#include "forms/common_dialog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scoped_prefix.h"
#include "test_window.h"
#include "vb_error_of.h"
#include "win/files.h"

namespace {

using forms_test::TestWindow;

TEST(CommonDialogTest, HandsTheToolkitTheParsedRequestAndTakesBackTheChoice) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  // The text is read in pairs of description and pattern, and the closing "||" must not add a
  // third filter to the two expected below.
  window.cd.SetFilter("Image files|*.gif;*.jpg|GIF files|*.gif||");
  window.cd.SetFilterIndex(2);
  window.cd.SetFlags(forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
  ui.AnswerFileDialog("C:\\Pictures\\logo.GIF", 1);
  window.cd.ShowOpen();
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  const forms::FileDialogRequest& request = ui.FileDialogs()[0];
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filterIndex, 2);
  EXPECT_EQ(request.flags, forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly);
  EXPECT_EQ(window.cd.FileName(), "C:\\Pictures\\logo.GIF");
  EXPECT_EQ(window.cd.FileTitle(), "logo.GIF");
  // The index counts from 1 and travels both ways: 2 went out with the request, and the 1 in the
  // answer replaces it.
  EXPECT_EQ(window.cd.FilterIndex(), 1);
}

TEST(CommonDialogTest, ACancelledDialogRaises32755OnlyWithCancelError) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.cd.SetFileName("C:\\kept.gif");
  // Without CancelError a cancel is silent: ShowSave returns normally and the earlier name stays.
  ui.CancelFileDialog();
  window.cd.ShowSave();
  EXPECT_EQ(window.cd.FileName(), "C:\\kept.gif");

  window.cd.SetCancelError(true);
  ui.CancelFileDialog();
  EXPECT_EQ(test_support::VbErrorOf([&] { window.cd.ShowSave(); }).number, 32755);
}

TEST(CommonDialogTest, TheDefaultExtensionIsAddedOnlyToANameWithoutOne) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.cd.SetDefaultExt("jpg");
  ui.AnswerFileDialog("C:\\out\\photo");
  window.cd.ShowSave();
  EXPECT_EQ(window.cd.FileName(), "C:\\out\\photo.jpg");
  EXPECT_EQ(window.cd.FileTitle(), "photo.jpg");
  ui.AnswerFileDialog("C:\\my.folder\\photo.gif");
  window.cd.ShowSave();
  EXPECT_EQ(window.cd.FileName(), "C:\\my.folder\\photo.gif");
  ui.AnswerFileDialog("C:\\my.folder\\photo");
  window.cd.ShowSave();
  EXPECT_EQ(window.cd.FileName(), "C:\\my.folder\\photo.jpg") << "a point in the folder is no extension";
}

// The save dialog with its overwrite option asks before it gives back a file that exists, as
// Windows' does: "Yes" takes the file, "No" goes back to the dialog, which is then cancelled.
struct OverwriteCase {
  const char* name;
  int flags;
  const char* dialogTitle;
  const char* chosen;  // the dialog's answer; C:\Pictures\logo.gif exists
  const char* asked;   // the name in the question; nullptr: nothing is asked
  int reply;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverwriteCase; a failure then shows the case's name instead of raw bytes.
void PrintTo(const OverwriteCase& c, std::ostream* out) { *out << c.name; }

class OverwritePrompt : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwritePrompt, AsksOnlyForAFileThatExistsAndNoCancelsTheDialog) {
  const OverwriteCase& c = GetParam();
  test_support::ScopedPrefix prefix;
  test_support::WriteNativeFile(prefix.DriveC() / "Pictures" / "logo.gif", "GIF89a");
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.cd.SetFlags(c.flags | forms::cdlOFNHideReadOnly);
  window.cd.SetDialogTitle(c.dialogTitle);
  window.cd.SetDefaultExt("gif");
  // With CancelError on, a refused overwrite shows as error cdlCancel and a taken file as number
  // 0, so one comparison covers both outcomes.
  window.cd.SetCancelError(true);
  ui.AnswerFileDialog(c.chosen);
  if (c.asked) ui.AnswerMsgBox(c.reply);
  const bool taken = !c.asked || c.reply == forms::vbYes;
  EXPECT_EQ(test_support::VbErrorOf([&] { window.cd.ShowSave(); }).number, taken ? 0 : forms::cdlCancel);
  // The window is new in each case, so a refused choice must leave the name empty.
  EXPECT_EQ(window.cd.FileName(), taken ? forms::WithDefaultExtension(c.chosen, "gif") : std::string());
  // In "WithoutTheOption" nothing is asked, yet logo.gif exists, so ReplacesFile must still be
  // true; in "NewFile" it must be false.
  EXPECT_EQ(window.cd.ReplacesFile(), taken && win::FileExists(window.cd.FileName()))
      << "the save replaces only the file the dialog gave back as one that exists";
  ASSERT_EQ(ui.MessageBoxes().size(), c.asked ? 1u : 0u);
  if (!c.asked) return;
  const forms::MessageBoxRequest& question = ui.MessageBoxes()[0].request;
  EXPECT_EQ(question.prompt, std::string(c.asked) + " already exists.\r\nDo you want to replace it?");
  EXPECT_EQ(question.title, *c.dialogTitle ? c.dialogTitle : "Save As");
  EXPECT_EQ(question.buttons, forms::vbYesNo);
  EXPECT_EQ(question.icon, forms::vbExclamation);
  EXPECT_EQ(question.defaultButton, 2) << "No";
}

constexpr int kPrompt = forms::cdlOFNOverwritePrompt;

// "DefaultExtension" fixes the order of steps: the chosen "logo" does not exist, but with "gif"
// added it is logo.gif, which does, so the extension must come before the check. "OtherCase" needs
// the file found whatever its case, while the question keeps the chosen spelling.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverwritePrompt,
    ::testing::Values(OverwriteCase{"Yes", kPrompt, "", "C:\\Pictures\\logo.gif", "logo.gif", forms::vbYes},
                      OverwriteCase{"No", kPrompt, "", "C:\\Pictures\\logo.gif", "logo.gif", forms::vbNo},
                      OverwriteCase{"OwnTitle", kPrompt, "Export", "C:\\Pictures\\logo.gif", "logo.gif", forms::vbNo},
                      OverwriteCase{"OtherCase", kPrompt, "", "C:\\PICTURES\\Logo.GIF", "Logo.GIF", forms::vbYes},
                      OverwriteCase{"DefaultExtension", kPrompt, "", "C:\\Pictures\\logo", "logo.gif", forms::vbYes},
                      OverwriteCase{"NewFile", kPrompt, "", "C:\\Pictures\\new.gif", nullptr, 0},
                      OverwriteCase{"WithoutTheOption", 0, "", "C:\\Pictures\\logo.gif", nullptr, 0}),
    [](const ::testing::TestParamInfo<OverwriteCase>& param) { return std::string(param.param.name); });

}  // namespace
