// Pictures come from the imaging library's loader; controls size themselves in twips from the
// picture's HIMETRIC size, as VB's AutoSize and Image do.

#include "forms/picture_box.h"

#include <gtest/gtest.h>

#include "imaging/png_codec.h"
#include "test_window.h"
#include "win/vb_error.h"

namespace {

using forms_test::ShownWindow;

forms::StdPicture MakePicture(int width, int height) {
  imaging::PngImage png;
  png.width = width;
  png.height = height;
  png.layout = imaging::PngPixelLayout::Rgb;
  png.pixels.assign(static_cast<std::size_t>(width * height * 3), 0x80);
  const std::vector<std::uint8_t> bytes = imaging::EncodePng(png);
  return forms::LoadPicture(std::span<const std::uint8_t>(bytes));
}

TEST(PictureBoxTest, PicturesKnowTheirSizeInHimetric) {
  const forms::StdPicture picture = MakePicture(640, 480);
  EXPECT_EQ(forms::PictureWidth(picture), 16933);  // 640 px at 96 dpi: 6.667 inches
  EXPECT_EQ(forms::PictureHeight(picture), 12700);
  EXPECT_EQ(forms::HimetricToTwips(forms::PictureWidth(picture)), 9600);
  EXPECT_EQ(forms::PictureWidth(nullptr), 0);
}

TEST(PictureBoxTest, AutoSizeTakesThePictureSizePlusTheBorder) {
  ShownWindow shown;
  forms::PictureBox& pic = shown.window.pic;
  pic.Move(390, 540, 2295, 1425);
  pic.SetAutoSize(true);
  pic.SetBorderStyle(0);
  pic.SetPicture(MakePicture(120, 60));
  EXPECT_EQ(pic.Width(), 1800);
  EXPECT_EQ(pic.Height(), 900);
  EXPECT_EQ(pic.Left(), 390) << "AutoSize keeps the position";
  pic.SetBorderStyle(1);
  EXPECT_EQ(pic.Width(), 1860);
  EXPECT_EQ(pic.ScaleWidth(), 1800);
  pic.Cls();
  EXPECT_EQ(pic.Picture(), nullptr);
  EXPECT_EQ(pic.Width(), 1860);
}

TEST(PictureBoxTest, AnImageTakesThePictureSizeUnlessItStretches) {
  ShownWindow shown;
  forms::Image& img = shown.window.img;
  img.Move(180, 120, 480, 480);
  img.SetPicture(MakePicture(16, 16));
  EXPECT_EQ(img.Width(), 240);
  img.SetStretch(true);
  img.Move(180, 120, 5955, 195);
  img.SetPicture(MakePicture(397, 7));
  EXPECT_EQ(img.Width(), 5955);
}

TEST(PictureBoxTest, AFileThePictureLoaderRejectsIsError481) {
  const std::vector<std::uint8_t> notAPicture{'G', 'I', 'F', '8', '9', 'a', 0, 0};
  try {
    forms::LoadPicture(std::span<const std::uint8_t>(notAPicture));
    FAIL() << "no error";
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), 481);
  }
  EXPECT_EQ(forms::LoadPicture(std::string_view()), nullptr) << "LoadPicture(\"\") clears";
}

}  // namespace
