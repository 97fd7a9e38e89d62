// The JPEG quality dialog shown through Qt without a display: real keys and arrow clicks, and
// its picture for the README (written to build/pictures, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "theme_editor/frmJPEGQF.h"

namespace {

TEST(frmJPEGQFPicture, TakesDigitsOnlyUpToOneHundredAndIsPictured) {
  test_support::ScopedPrefix prefix;
  gui::QtToolkit toolkit;
  frmJPEGQF dialog;
  qt_test::OnModal([&](QWidget& window) {
    auto* text = qt_test::Find<QLineEdit>(window, "txtQF");
    auto* bar = qt_test::Find<QScrollBar>(window, "vsQF");
    EXPECT_EQ(text->text(), "75");
    qt_test::SaveAndCheckPicture(window, "jpeg-quality.png", QSize(312, 128));  // 4680 x 1920 twips

    // The up arrow raises the quality: the bar runs from 100 at the top to 0.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.upsideDown = bar->invertedAppearance();
    const QRect up = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, up.center());
    EXPECT_EQ(text->text(), "76");

    // Typing over the selection; the third digit would make 150 and is taken back.
    text->selectAll();
    QTest::keyClicks(text, "1a50");
    EXPECT_EQ(text->text(), "15");
    EXPECT_EQ(dialog.vsQF.Value(), 15);
    QTest::keyClick(text, Qt::Key_Return);
  });
  dialog.Show(forms::vbModal);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_EQ(dialog.vsQF.Value(), 15);
}

}  // namespace
