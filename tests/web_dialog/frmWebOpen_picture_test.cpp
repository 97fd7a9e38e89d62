// The web dialog through Qt without a display, over a copy of the sample web: a folder and a file
// chosen with the mouse, the views switched, and its pictures (written to build/pictures).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "frontpage/running_frontpage.h"
#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "theme_store/modFPOLE.h"
#include "web_dialog/frmWebOpen.h"
#include "win/paths.h"

namespace {

constexpr const char* kSampleWeb = "C:\\My Webs\\Sample";

// Item views take mouse events on their viewport, and visualRect is in its coordinates, so the
// click must go there and not to the view itself.
void Click(QAbstractItemView& view, const QModelIndex& index) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
}

// A copy of the sample web, open in a running stand-in FrontPage as the active web.
class SampleWeb {
 public:
  // The files have to be in place before OpenWeb, and the global is set last, once there is an
  // open web for the dialog to find.
  SampleWeb() {
    std::filesystem::create_directories(win::NativePath(kSampleWeb));
    std::filesystem::copy(std::filesystem::path(TINCTORIA_SAMPLES_FOLDER) / "web", win::NativePath(kSampleWeb),
                          std::filesystem::copy_options::recursive);
    m_frontPage.OpenWeb(kSampleWeb);
    modFPOLE::g_FPApp = m_frontPage.App();
  }
  // The body runs before the members are destroyed, so the global is cleared while m_frontPage
  // still exists.
  ~SampleWeb() { modFPOLE::g_FPApp = nullptr; }
  // A copy's destructor would clear the global while the first object was still in use.
  SampleWeb(const SampleWeb&) = delete;
  SampleWeb& operator=(const SampleWeb&) = delete;

 private:
  // Declared first, so it is set up before m_frontPage and taken down after it.
  test_support::ScopedPrefix m_prefix;
  fp::RunningFrontPage m_frontPage{fp::Generation::FrontPage2003, fp::Installation{}};
};

TEST(frmWebOpenPicture, AFolderAndAnImageOfTheSampleWebAreChosenWithTheMouseAndPictured) {
  SampleWeb web;
  gui::QtToolkit toolkit;
  frmWebOpen dialog;
  dialog.ModeOpen = true;
  dialog.WebFilter = "Image files|gif;jpg;jpeg|GIF files|gif|JPEG files|jpg;jpeg|All Files|*";
  dialog.SetCaption("Open");
  // Registered before Show, because a modal Show does not return until the dialog closes; the
  // steps run while it is open.
  qt_test::OnModal([&](QWidget& window) {
    EXPECT_EQ(window.windowTitle(), "Open");
    auto* tree = qt_test::Find<QTreeWidget>(window, "tvFolders");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Sample");
    ASSERT_EQ(root->childCount(), 1);
    Click(*tree, tree->indexFromItem(root->child(0)));
    // Read from the form's own control, to show that the click on the Qt widget reached it.
    EXPECT_EQ(dialog.tvFolders.SelectedItem()->Text(), "images");

    // lvFiles is a stack with a tree for the report and a list for the list view. The cast of the
    // current page gives null if the other view is showing.
    auto* files = qt_test::Find<QStackedWidget>(window, "lvFiles");
    auto* report = qobject_cast<QTreeWidget*>(files->currentWidget());
    ASSERT_NE(report, nullptr) << "the report view when the dialog opens";
    ASSERT_EQ(report->topLevelItemCount(), 2);
    EXPECT_EQ(report->topLevelItem(0)->text(0), "logo.gif");
    EXPECT_EQ(report->topLevelItem(1)->text(1), "JPG");
    Click(*report, report->indexFromItem(report->topLevelItem(1)));
    EXPECT_EQ(qt_test::Find<QLineEdit>(window, "txtFileName")->text(), "photo.jpg");
    // At 15 twips to the pixel, 6990 / 15 = 466 and 4995 / 15 = 333.
    qt_test::SaveAndCheckPicture(window, "web-open-report.png", QSize(466, 333));  // 6990 x 4995 twips

    QTest::mouseClick(qt_test::Find<QWidget>(window, "optViewMode(0)"), Qt::LeftButton);
    // The current page is asked for again, because report still points to the page that is now
    // hidden.
    auto* list = qobject_cast<QListWidget*>(files->currentWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    qt_test::SaveAndCheckPicture(window, "web-open-list.png", QSize(466, 333));
    // No file is clicked in the list view: photo.jpg, picked in the report, must outlast the
    // switch.
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "btnOK"), Qt::LeftButton);
  });
  dialog.Show(forms::vbModal);
  EXPECT_EQ(dialog.FileSelected, 1);
  EXPECT_EQ(dialog.strSelectedFileName, "file:///C:/My Webs/Sample/images/photo.jpg");
  dialog.Unload();
}

TEST(frmWebOpenPicture, TheNewFolderIsNamedInTheTreesOwnEditor) {
  SampleWeb web;
  gui::QtToolkit toolkit;
  frmWebOpen dialog;
  dialog.SetCaption("Save as");
  // Supplies the extension for the typed "banner", which comes back as banner.gif. ModeOpen is
  // left unset, and the dialog then saves.
  dialog.DefaultExt = "gif";
  qt_test::OnModal([&](QWidget& window) {
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "btnNewFolder"), Qt::LeftButton);
    auto* tree = qt_test::Find<QTreeWidget>(window, "tvFolders");
    QLineEdit* editor = nullptr;
    // The tree creates its editor when editing begins, so the test waits for it to exist and be
    // visible. The assignment inside the condition keeps the pointer for the lines below.
    ASSERT_TRUE(qt_test::WaitUntil([&] { return (editor = tree->findChild<QLineEdit*>()) && editor->isVisible(); }));
    EXPECT_EQ(editor->text(), "New_Folder");
    // With the old name selected, the typing replaces it instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, "holiday");
    qt_test::SaveAndCheckPicture(window, "web-open-new-folder.png", QSize(466, 333));
    QTest::keyClick(editor, Qt::Key_Return);
    // Return ends the edit through Qt's events, so the label is read after the form reports that
    // no node is being edited.
    ASSERT_TRUE(qt_test::WaitUntil([&] { return dialog.tvFolders.EditingNode() == nullptr; }));
    EXPECT_EQ(tree->currentItem()->text(0), "holiday");
    QTest::keyClicks(qt_test::Find<QLineEdit>(window, "txtFileName"), "banner");
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "btnOK"), Qt::LeftButton);
  });
  dialog.Show(forms::vbModal);
  EXPECT_EQ(dialog.strSelectedFileName, "file:///C:/My Webs/Sample/holiday/banner.gif");
  EXPECT_TRUE(std::filesystem::is_directory(win::NativePath(std::string(kSampleWeb) + "\\holiday")));
  // The old name must be gone as well: the folder is renamed, not made a second time.
  EXPECT_FALSE(std::filesystem::exists(win::NativePath(std::string(kSampleWeb) + "\\New_Folder")));
  dialog.Unload();
}

}  // namespace
