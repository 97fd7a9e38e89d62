// The About box shown through Qt without a display: its links, its logging switch, and its
// picture for the README (written to build/pictures, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdint>

#include "help/frmAbout.h"
#include "help/installation_links.h"
#include "qt_test_support.h"
#include "registry_values.h"
#include "scoped_prefix.h"

namespace {

TEST(frmAboutPicture, ShowsItsToolLinksAndLoggingStateAndIsPictured) {
  test_support::ScopedPrefix prefix;
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "WebSite",
                                  "https://www.example.com/tinctoria");
  test_support::SetRegistryString(win::HKEY_LOCAL_MACHINE, kInstallationKey, "EMail", "mailto:tinctoria@example.com");
  gui::QtToolkit toolkit;
  frmAbout box;
  qt_test::OnModal([&](QWidget& window) {
    EXPECT_EQ(&window, toolkit.WindowOf(box));
    EXPECT_EQ(window.windowTitle(), "Tinctoria");
    EXPECT_EQ(qt_test::Find<QLabel>(window, "lblName")->text(), QString::fromUtf8("Theme Tinctoria\u2122"));
    EXPECT_EQ(qt_test::Find<QCheckBox>(window, "chkLogging")->checkState(), Qt::Checked);
    QLabel* site = qt_test::Find<QLabel>(window, "lblWebSiteLink");
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(site->text(), "https://www.example.com/tinctoria");
    EXPECT_EQ(site->cursor().shape(), Qt::BitmapCursor);                 // the hand of the resources
    qt_test::SaveAndCheckPicture(window, "about.png", QSize(324, 279));  // 4860 x 4185 twips
    QTest::mouseClick(qt_test::Find<QCheckBox>(window, "chkLogging"), Qt::LeftButton);
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "btnOK"), Qt::LeftButton);
  });
  std::int16_t logging = 1;
  box.RunModal(1, logging);
  EXPECT_EQ(logging, 0);
  EXPECT_FALSE(box.IsLoaded());
}

}  // namespace
