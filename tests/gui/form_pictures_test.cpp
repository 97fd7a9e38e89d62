// The first dialogs of the system shown through Qt without a display, and their pictures for
// the README (written to the build tree, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <string>

#include "gui/widget_snapshot.h"
#include "help/frmAbout.h"
#include "help/installation_links.h"
#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "theme_editor/frmJPEGQF.h"
#include "win/registry.h"

namespace {

// The directory is made on every call; mkpath also succeeds when it already exists, so callers can
// write the file at once in a fresh build tree.
std::string PicturePath(const char* file) {
  QDir().mkpath(TINCTORIA_PICTURES_DIR);
  return std::string(TINCTORIA_PICTURES_DIR) + "/" + file;
}

// An ASSERT in this helper ends only the helper. After a failed key creation the calling test runs
// on, with a recorded failure and without the value.
void SetInstallationString(const char* name, const std::string& text) {
  win::HKEY key = 0;
  ASSERT_EQ(win::RegCreateKeyA(win::HKEY_LOCAL_MACHINE, kInstallationKey, &key), win::ERROR_SUCCESS);
  // The terminating null belongs to REG_SZ data and is counted in its size, so a text of 5
  // characters is written as 6 bytes.
  const std::string bytes = text + '\0';
  EXPECT_EQ(win::RegSetValueExA(key, name, 0, win::REG_SZ, reinterpret_cast<const win::BYTE*>(bytes.data()),
                                static_cast<win::DWORD>(bytes.size())),
            win::ERROR_SUCCESS);
  win::RegCloseKey(key);
}

// A picture of a window is more than its background.
int DistinctColours(const QImage& image) {
  // Every third pixel in both directions is enough to tell a drawn window from a flat one. The
  // list is searched linearly for each sample, so the count stops at 51, well over the 20 that the
  // check asks for.
  QList<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) {
      if (!seen.contains(image.pixel(x, y))) seen << image.pixel(x, y);
      if (seen.size() > 50) return static_cast<int>(seen.size());
    }
  }
  return static_cast<int>(seen.size());
}

// The file is read back from disk, so size and colours are checked on what was really written. A
// failed save returns here before a missing or stale file is looked at.
void SaveAndCheckPicture(QWidget& window, const char* file, QSize expected) {
  const std::string path = PicturePath(file);
  ASSERT_TRUE(gui::SaveWidgetPng(window, path));
  const QImage picture(QString::fromStdString(path));
  EXPECT_EQ(picture.size(), expected);
  EXPECT_GT(DistinctColours(picture), 20);
}

TEST(FormPictures, TheAboutBoxShowsItsToolLinksAndLoggingStateAndIsPictured) {
  test_support::ScopedPrefix prefix;
  SetInstallationString("WebSite", "https://www.example.com/tinctoria");
  SetInstallationString("EMail", "mailto:tinctoria@example.com");
  gui::QtToolkit toolkit;
  frmAbout box;
  // RunModal returns only once the box is gone, so the checks and clicks are handed over
  // beforehand and run while the box is up. Its last click must close the box, or RunModal would
  // not come back.
  qt_test::OnModal([&](QWidget& window) {
    EXPECT_EQ(&window, toolkit.WindowOf(box));
    EXPECT_EQ(window.windowTitle(), "Tinctoria");
    EXPECT_EQ(qt_test::Find<QLabel>(window, "lblName")->text(), QString::fromUtf8("Theme Tinctoria\u2122"));
    EXPECT_EQ(qt_test::Find<QCheckBox>(window, "chkLogging")->checkState(), Qt::Checked);
    QLabel* site = qt_test::Find<QLabel>(window, "lblWebSiteLink");
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(site->text(), "https://www.example.com/tinctoria");
    EXPECT_EQ(site->cursor().shape(), Qt::BitmapCursor);        // the hand of the resources
    SaveAndCheckPicture(window, "about.png", QSize(324, 279));  // 4860 x 4185 twips
    // Logging came in as 1 and the box is ticked; this click unticks it, which is what the 0 after
    // RunModal shows.
    QTest::mouseClick(qt_test::Find<QCheckBox>(window, "chkLogging"), Qt::LeftButton);
    QTest::mouseClick(qt_test::Find<QPushButton>(window, "btnOK"), Qt::LeftButton);
  });
  // Passed by reference: it sets the check box at the start and holds the user's choice after OK.
  std::int16_t logging = 1;
  box.RunModal(1, logging);
  EXPECT_EQ(logging, 0);
  EXPECT_FALSE(box.IsLoaded());
}

TEST(FormPictures, TheQualityDialogTakesDigitsOnlyUpToOneHundredAndIsPictured) {
  test_support::ScopedPrefix prefix;
  gui::QtToolkit toolkit;
  frmJPEGQF dialog;
  qt_test::OnModal([&](QWidget& window) {
    auto* text = qt_test::Find<QLineEdit>(window, "txtQF");
    auto* bar = qt_test::Find<QScrollBar>(window, "vsQF");
    EXPECT_EQ(text->text(), "75");
    SaveAndCheckPicture(window, "jpeg-quality.png", QSize(312, 128));  // 4680 x 1920 twips

    // The up arrow raises the quality: the bar runs from 100 at the top to 0.
    QStyleOptionSlider option;
    // The scroll bar's own initStyleOption is protected, so the option is filled by hand. The
    // style works out the arrow's rectangle from these values, and the click then lands on the
    // arrow under whatever style is active.
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.upsideDown = bar->invertedAppearance();
    const QRect up = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
    // One step from 75. The text box must follow the bar, hence 76 there.
    QTest::mouseClick(bar, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(text->text(), "76");

    // Typing over the selection; the third digit would make 150 and is taken back.
    text->selectAll();
    // Key by key: 1 gives "1", the letter is dropped, 5 gives "15", and 0 would give 150, above
    // 100, so "15" stays.
    QTest::keyClicks(text, "1a50");
    EXPECT_EQ(text->text(), "15");
    EXPECT_EQ(dialog.vsQF.Value(), 15);
    // Return ends the modal Show below. The value is read again after that, so it must outlive the
    // window.
    QTest::keyClick(text, Qt::Key_Return);
  });
  dialog.Show(forms::vbModal);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.vsQF.Value(), 15);
}

}  // namespace
