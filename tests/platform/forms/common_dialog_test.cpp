#include "forms/common_dialog.h"

#include <gtest/gtest.h>

#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::TestWindow;

TEST(CommonDialogTest, HandsTheToolkitTheParsedRequestAndTakesBackTheChoice) {
  forms::HeadlessToolkit ui;
  TestWindow window;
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
  EXPECT_EQ(window.cd.FilterIndex(), 1);
}

TEST(CommonDialogTest, ACancelledDialogRaises32755OnlyWithCancelError) {
  forms::HeadlessToolkit ui;
  TestWindow window;
  window.cd.SetFileName("C:\\kept.gif");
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

}  // namespace
