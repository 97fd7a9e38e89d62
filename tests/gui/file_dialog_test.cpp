/*
 * Drives the common dialog through a real QFileDialog. The dialog tests set properties on the
 * form's dialog control, hand a callback to OnModal and then call ShowOpen or ShowSave, which
 * block until the callback has inspected, filled in and closed the dialog. The callback therefore
 * has to be registered before the Show call. Inside the dialog names are native paths under the
 * prefix's drive C, while the control takes and reports Windows paths.
 */
#include "gui/file_dialog.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>

#include "forms/forms.h"
#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {

// Qt takes the patterns from the last pair of parentheses, so a description that has its own, as
// "GIF files (*.gif)", still gets a second pair. "*.*" becomes "*" because Qt would match it only
// against names with a dot in them.
TEST(NameFilters, PutThePatternsLastAndLetStarDotStarMatchEveryFile) {
  const auto filters = forms::ParseFileFilter("GIF files (*.gif)|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||");
  EXPECT_EQ(gui::NameFilters(filters),
            (QStringList{"GIF files (*.gif) (*.gif)", "JPEG files (*.jpg *.jpeg)", "All Files (*)"}));
}

class ImageForm : public forms::Form {
 public:
  ImageForm() : Form("frmImage") { SetClientSize(3000, 2000); }
  forms::CommonDialog cd{*this, "cd"};
};

class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::WriteNativeFile(m_prefix.DriveC() / "Images" / "a.gif", "GIF89a");
    test_support::WriteNativeFile(m_prefix.DriveC() / "Images" / "b.jpg", "\xFF\xD8");
    m_form.Show();
    m_form.cd.SetFilter("GIF files|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||");
    m_form.cd.SetInitDir("C:\\Images");
    // Makes a cancel come out of the Show call as an error, so a dialog that was rejected cannot
    // pass for one that returned a name.
    m_form.cd.SetCancelError(true);
  }
  QString Native(const char* name) const {
    return QString::fromStdString((m_prefix.DriveC() / "Images" / name).string());
  }
  // Types the name into the dialog's file name box once it has the focus, as a person does.
  // QFileDialog::selectFile leaves the box alone once it has the focus, which a fast machine gives
  // it before the test acts; before, the file the dialog selects when it has read its folder
  // takes the box's place.
  static void TypeFileName(QFileDialog& dialog, const QString& name) {
    // This is the object name inside Qt's own dialog widget; a dialog drawn by the platform would
    // have no such child.
    auto* box = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(box, nullptr);
    dialog.activateWindow();
    box->setFocus();
    // A failed ASSERT leaves only this function; the calling callback still goes on to close the
    // dialog, so the Show call returns.
    ASSERT_TRUE(qt_test::WaitUntil([box] { return box->hasFocus(); })) << "the name box never had the focus";
    box->setText(name);
  }

  // The order of these members matters: the toolkit exists before the form is built, and the form
  // is destroyed before the toolkit and the prefix.
  test_support::ScopedPrefix m_prefix;
  gui::QtToolkit m_toolkit;
  ImageForm m_form;
};

TEST_F(FileDialog, OpenStartsInTheFolderWithTheFilterAndReturnsAWindowsPathAndTheFilterInForce) {
  // The index counts from 1, so 2 is the JPEG entry. The callback switches to the GIF entry, and
  // the 1 read at the end shows that the choice came back from the dialog.
  m_form.cd.SetFilterIndex(2);
  m_form.cd.SetFlags(forms::cdlOFNFileMustExist);
  qt_test::OnModal([&](QWidget& widget) {
    auto& dialog = static_cast<QFileDialog&>(widget);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog.directory().absolutePath(), QFileInfo(Native("a.gif")).absolutePath());
    EXPECT_TRUE(dialog.selectedNameFilter().startsWith("JPEG files")) << dialog.selectedNameFilter().toStdString();
    dialog.selectNameFilter("GIF files (*.gif)");
    TypeFileName(dialog, Native("a.gif"));
    // QFileDialog makes accept protected; through QDialog it is public, and the virtual call still
    // runs QFileDialog's version.
    static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
  });
  m_form.cd.ShowOpen();
  EXPECT_EQ(m_form.cd.FileName(), "C:\\Images\\a.gif");
  EXPECT_EQ(m_form.cd.FileTitle(), "a.gif");
  EXPECT_EQ(m_form.cd.FilterIndex(), 1);
}

TEST_F(FileDialog, ACancelledDialogIsError32755WhenCancelErrorIsSet) {
  m_form.cd.SetFileName("C:\\Images\\b.jpg");
  qt_test::OnModal([](QWidget& widget) { static_cast<QFileDialog&>(widget).reject(); });
  try {
    m_form.cd.ShowOpen();
    // Unlike FAIL, this does not return, so the file name below is checked as well.
    ADD_FAILURE() << "a cancel must raise";
  } catch (const win::VbError& error) {
    EXPECT_EQ(error.Number(), 32755);
  }
  // The name set before the call survives a cancel.
  EXPECT_EQ(m_form.cd.FileName(), "C:\\Images\\b.jpg");
}

struct SaveCase {
  const char* name;
  int flags;
  bool confirms;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveDialog : public FileDialog, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveDialog, ProposesTheNameAndConfirmsAnOverwriteOnlyWhenAsked) {
  m_form.cd.SetFileName("C:\\Images\\b.jpg");
  m_form.cd.SetDefaultExt("jpg");
  m_form.cd.SetFlags(GetParam().flags);
  qt_test::OnModal([&](QWidget& widget) {
    auto& dialog = static_cast<QFileDialog&>(widget);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // Qt's option is the negative one: flags of 0 must set DontConfirmOverwrite, and
    // cdlOFNOverwritePrompt must leave it off.
    EXPECT_EQ(!dialog.testOption(QFileDialog::DontConfirmOverwrite), GetParam().confirms);
    EXPECT_EQ(dialog.defaultSuffix(), "jpg");
    // Typed without an extension, so the default suffix has to turn "copy" into "copy.jpg". No
    // such file exists, so neither case meets an overwrite question.
    TypeFileName(dialog, Native("copy"));
    static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
  });
  m_form.cd.ShowSave();
  EXPECT_EQ(m_form.cd.FileName(), "C:\\Images\\copy.jpg");
  EXPECT_FALSE(m_form.cd.ReplacesFile()) << "a new file";
}

INSTANTIATE_TEST_SUITE_P(Flags, SaveDialog,
                         ::testing::Values(SaveCase{"Plain", 0, false},
                                           SaveCase{"OverwritePrompt", forms::cdlOFNOverwritePrompt, true}),
                         [](const ::testing::TestParamInfo<SaveCase>& param) { return std::string(param.param.name); });

// Qt's save dialog asks what the headless one asks, in the same words.
TEST_F(FileDialog, SaveOverAFileThatExistsAsksAndNoStaysInTheDialog) {
  m_form.cd.SetFlags(forms::cdlOFNOverwritePrompt);
  qt_test::SeenMessageBox question;
  bool stayed = false;
  qt_test::OnModal([&](QWidget& widget) {
    auto& dialog = static_cast<QFileDialog&>(widget);
    TypeFileName(dialog, Native("a.gif"));
    // Has to be arranged before accept, which opens the question and returns only once it is
    // answered.
    qt_test::AnswerNextMessageBox("&No", &question);
    static_cast<QDialog&>(dialog).accept();
    stayed = dialog.isVisible();
    // After "No" the dialog is still open, so it must be rejected to let ShowSave return; that is
    // where the cdlCancel below comes from.
    static_cast<QDialog&>(dialog).reject();
  });
  EXPECT_EQ(test_support::VbErrorOf([&] { m_form.cd.ShowSave(); }).number, forms::cdlCancel);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(question.title, forms::kSaveDialogTitle);
  EXPECT_EQ(question.text, QString::fromStdString(forms::OverwriteQuestion("C:\\Images\\a.gif")).replace("\r\n", "\n"));
  EXPECT_EQ(question.icon, QMessageBox::Warning);
  EXPECT_EQ(question.buttons, (QStringList{"&Yes", "&No"}));
  EXPECT_EQ(question.defaultButton, "&No");
}

}  // namespace
