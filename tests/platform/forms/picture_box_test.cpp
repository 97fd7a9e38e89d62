// Pictures come from the imaging library's loader; controls size themselves in twips from the
// picture's HIMETRIC size, as VB's AutoSize and Image do.

#include "forms/picture_box.h"

#include <gtest/gtest.h>

#include "imaging/png_codec.h"
#include "test_window.h"
#include "vb_error_of.h"

namespace {

using forms_test::ShownWindow;

// Builds a plain grey picture by encoding a PNG in memory and loading it back, so tests use the
// real loader without a file on disk. The layout is RGB, hence three bytes for each pixel.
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
  // An inch is 2540 HIMETRIC or 1440 twips. 640 px is 16933.3 HIMETRIC, cut to 16933, and
  // converting that gives 9599.8 twips, so the conversion has to round to reach 9600, or 15 twips
  // per pixel.
  EXPECT_EQ(forms::HimetricToTwips(forms::PictureWidth(picture)), 9600);
  EXPECT_EQ(forms::PictureWidth(nullptr), 0);
}

TEST(PictureBoxTest, APictureDrawnInMemoryKeepsItsPixelsAndHasTheirSize) {
  // Four bytes per pixel, so 3 x 2 pixels need exactly these 24 bytes.
  const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 0,  255, 128, 1,  2,  3,  4,
                                            5,   6, 7, 8,   9, 10, 11,  12,  13, 14, 15, 16};
  const forms::StdPicture picture = forms::PictureFromPixels(3, 2, pixels);
  EXPECT_EQ(picture->width, 3);
  EXPECT_EQ(picture->height, 2);
  EXPECT_EQ(picture->rgba, pixels);
  EXPECT_EQ(forms::PictureWidth(picture), imaging::PixelsToHimetric(3));
  EXPECT_EQ(forms::PictureHeight(picture), imaging::PixelsToHimetric(2));

  ShownWindow shown;
  shown.window.pic.SetAutoSize(true);
  shown.window.pic.SetBorderStyle(0);
  shown.window.pic.SetPicture(forms::PictureFromPixels(120, 60, std::vector<std::uint8_t>(120 * 60 * 4, 0x80)));
  EXPECT_EQ(shown.window.pic.Width(), 1800) << "sized as a loaded picture of 120 x 60 pixels";
  EXPECT_EQ(shown.window.pic.Height(), 900);
}

TEST(PictureBoxTest, PixelsThatDoNotFillTheSizeAreError481) {
  struct Case {
    int width, height;
    std::size_t bytes;
  };
  // A 2 x 2 picture needs 16 bytes: 15 and 17 miss by one, and 12 is what three bytes per pixel
  // would take. For -1 x -4 the product does match 16 bytes, so the signs must be checked
  // separately. The last case has a product far beyond the range of int.
  for (const Case& c : {Case{2, 2, 15}, Case{2, 2, 17}, Case{2, 2, 12}, Case{0, 4, 0}, Case{4, 0, 0}, Case{-1, -4, 16},
                        Case{1 << 30, 1 << 30, 16}}) {
    EXPECT_EQ(test_support::VbErrorOf([&] {
                forms::PictureFromPixels(c.width, c.height, std::vector<std::uint8_t>(c.bytes));
              }).number,
              481)
        << c.width << " x " << c.height << " from " << c.bytes << " bytes";
  }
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
  // The border adds 60 twips to the outer width, 1800 + 60, while ScaleWidth still reports the
  // 1800 inside it.
  EXPECT_EQ(pic.Width(), 1860);
  EXPECT_EQ(pic.ScaleWidth(), 1800);
  // Cls also drops the picture, but AutoSize does not shrink the control when there is no picture
  // to measure.
  pic.Cls();
  EXPECT_EQ(pic.Picture(), nullptr);
  EXPECT_EQ(pic.Width(), 1860);
}

TEST(PictureBoxTest, AnImageTakesThePictureSizeUnlessItStretches) {
  ShownWindow shown;
  forms::Image& img = shown.window.img;
  img.Move(180, 120, 480, 480);
  img.SetPicture(MakePicture(16, 16));
  // 16 px at 15 twips each, replacing the 480 set by Move.
  EXPECT_EQ(img.Width(), 240);
  img.SetStretch(true);
  img.Move(180, 120, 5955, 195);
  img.SetPicture(MakePicture(397, 7));
  EXPECT_EQ(img.Width(), 5955);
}

TEST(PictureBoxTest, AFileThePictureLoaderRejectsIsError481) {
  // A GIF signature with no usable image behind it: recognizing the format is not enough for the
  // loader to accept the data.
  const std::vector<std::uint8_t> notAPicture{'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_EQ(test_support::VbErrorOf([&] { forms::LoadPicture(std::span<const std::uint8_t>(notAPicture)); }).number,
            481);
  EXPECT_EQ(forms::LoadPicture(std::string_view()), nullptr) << "LoadPicture(\"\") clears";
}

}  // namespace
