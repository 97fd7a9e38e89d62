// The save-as dialog shown through Qt without a display: real keys into its boxes, the Save button
// clicked, and its picture (written to build/pictures).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "theme_store/frmSaveAs.h"

namespace {

TEST(frmSaveAsPicture, TakesTypedNamesAndIsPictured) {
  test_support::ScopedPrefix prefix;
  gui::QtToolkit toolkit;
  frmSaveAs dialog;
  // The handler is handed over before RunModal, which returns only once the dialog has closed; the
  // click on Save at the end does that.
  qt_test::OnModal([&](QWidget& window) {
    auto* name = qt_test::Find<QLineEdit>(window, "txtThemeName");
    auto* title = qt_test::Find<QLineEdit>(window, "txtThemeTitle");
    EXPECT_EQ(name->text(), "harbour2");
    EXPECT_TRUE(qt_test::Find<QCheckBox>(window, "chkApplyToWeb")->isChecked());
    // At 15 twips to a pixel, 5340 / 15 is 356 and 2640 / 15 is 176.
    qt_test::SaveAndCheckPicture(window, "save-as.png", QSize(356, 176));  // 5340 x 2640 twips
    name->selectAll();
    // The first key replaces the selected text and the 51st finds the box full, so 50 letters
    // remain.
    QTest::keyClicks(name, QString(51, 'n'));
    EXPECT_EQ(name->text(), QString(50, 'n')) << "the box takes 50 characters";
    name->selectAll();
    QTest::keyClicks(name, "night harbour");
    title->selectAll();
    QTest::keyClicks(title, "Harbour by night");
    // The box starts ticked because apply goes in as true, so this one click clears it and apply
    // comes back false.
    QTest::mouseClick(qt_test::Find<QCheckBox>(window, "chkApplyToWeb"), Qt::LeftButton);
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "cmdSave"), Qt::LeftButton);
  });
  std::string themeName = "harbour";
  std::string themeTitle = "Harbour";
  bool apply = true;
  ASSERT_TRUE(dialog.RunModal("Enter new theme details:\r\n", themeName, themeTitle, apply));
  EXPECT_EQ(themeName, "night harbour");
  EXPECT_EQ(themeTitle, "Harbour by night");
  EXPECT_FALSE(apply);
}

}  // namespace
