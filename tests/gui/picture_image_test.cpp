/*
 * Checks the conversion of loaded pictures into Qt images and pixmaps, and the size they take on
 * screen. A two-pixel picture with one half-transparent pixel is the common sample, since it shows
 * whether colours survive next to their alpha.
 */
#include "gui/picture_image.h"

#include <gtest/gtest.h>

#include "gui/qt_runtime.h"

namespace {

// Four bytes a pixel, so 2 x 1 pixels need exactly 8.
imaging::Picture TwoPixels() {
  imaging::Picture picture;
  picture.width = 2;
  picture.height = 1;
  picture.rgba = {255, 0, 0, 255, 0, 0, 255, 128};  // opaque red, half-transparent blue
  picture.widthHimetric = imaging::PixelsToHimetric(2);
  picture.heightHimetric = imaging::PixelsToHimetric(1);
  return picture;
}

TEST(ToQImage, CopiesTheLoadersStraightAlphaPixels) {
  const QImage image = gui::ToQImage(TwoPixels());
  ASSERT_EQ(image.size(), QSize(2, 1));
  EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
  // Blue stays 255 beside alpha 128; premultiplied data would show 128 here.
  EXPECT_EQ(image.pixelColor(1, 0), QColor(0, 0, 255, 128));
}

TEST(ToQImage, GivesANullImageForAnEmptyOrShortPicture) {
  imaging::Picture shortRows = TwoPixels();
  // Two bytes short of the 8 needed.
  shortRows.rgba.resize(6);
  EXPECT_TRUE(gui::ToQImage(shortRows).isNull());
  EXPECT_TRUE(gui::ToQImage(imaging::Picture{}).isNull());
  gui::EnsureApplication();  // pixmaps need one
  EXPECT_TRUE(gui::ToPixmap(nullptr).isNull());
}

TEST(ToPixmap, ShowsTheStraightAlphaPixelsAndOutlivesThePicture) {
  gui::EnsureApplication();
  QPixmap pixmap;
  {
    // The picture dies with this block, so the pixmap must hold its own pixels.
    const forms::StdPicture picture = std::make_shared<imaging::Picture>(TwoPixels());
    pixmap = gui::ToPixmap(picture);
  }
  const QImage shown = pixmap.toImage();
  ASSERT_EQ(shown.size(), QSize(2, 1));
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0, 255));
  EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 0, 255, 128));
}

TEST(DisplaySize, IsTheHimetricSizeInScreenPixels) {
  auto picture = std::make_shared<imaging::Picture>(TwoPixels());
  picture->width = 120;
  picture->height = 60;
  picture->widthHimetric = imaging::PixelsToHimetric(120);
  picture->heightHimetric = imaging::PixelsToHimetric(60);
  EXPECT_EQ(gui::DisplaySize(picture, 15), QSize(120, 60));
  // 120 pixels are 1800 twips, which at 10 twips a pixel make 180.
  EXPECT_EQ(gui::DisplaySize(picture, 10), QSize(180, 90));
  // A default QSize is invalid, not 0 x 0.
  EXPECT_EQ(gui::DisplaySize(nullptr, 15), QSize());
}

}  // namespace
