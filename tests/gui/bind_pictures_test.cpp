/*
 * Checks where and how forms picture controls draw their pictures, and which control receives a
 * click. Test pictures have a red left half and a blue right half, so single pixels of a grabbed
 * widget tell whether the picture is placed, bordered or stretched as expected. The form nests one
 * picture box in another, and its click handlers log which of the two was hit.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "forms/forms.h"
#include "qt_test_support.h"

namespace {

using Events = std::vector<std::string>;

// A picture of one colour, or of two halves (left and right) to show where it is drawn.
forms::StdPicture Halves(int width, int height, QRgb left, QRgb right) {
  // Pixels are written row by row as red, green, blue and an opaque alpha of 255. A width of 4
  // gives columns 0 and 1 the left colour and columns 2 and 3 the right one; with an odd width the
  // right part is one column wider.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb c = x < width / 2 ? left : right;
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                               static_cast<std::uint8_t>(qBlue(c)), 255});
    }
  }
  return forms::PictureFromPixels(width, height, std::move(rgba));
}

// qRgb sets alpha to 255, so these compare equal to opaque pixels read from a QImage.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// The image window's viewport with the image in it, and the colour bands.
class PicturesForm : public forms::Form {
 public:
  PicturesForm() : Form("frmPictures") {
    SetClientSize(8745, 6915);
    picFrame.Move(0, 0, 8715, 4125);
    picFrame.OnClick = [this] { events.push_back("picFrame Click"); };
    picImage.Move(390, 540, 2295, 1425);
    picImage.SetBorderStyle(0);
    // With AutoSize the control takes its size from the picture, so the width and height given to
    // Move don't last once a picture is set.
    picImage.SetAutoSize(true);
    picImage.OnClick = [this] { events.push_back("picImage Click"); };
    imgBand.Move(900, 4500, 5955, 195);
    imgBand.SetStretch(true);
  }

  forms::PictureBox picFrame{*this, "picFrame"};
  // The container makes the position given to Move count from the inside of picFrame.
  forms::PictureBox picImage{*this, "picImage", &picFrame};
  forms::Image imgBand{*this, "imgBand"};
  Events events;
};

class PictureBinding : public ::testing::Test {
 protected:
  void SetUp() override { m_form.Show(); }
  // The grabbed image covers the whole widget, so pixel (0, 0) is the outer corner of a border if
  // there is one.
  QImage Grab(const forms::Control& control) { return m_toolkit.WidgetOf(control)->grab().toImage(); }

  gui::QtToolkit m_toolkit;
  PicturesForm m_form;
};

// The size is 20 + 2 * 2 = 24 by 10 + 2 * 2 = 14. The picture's first pixel therefore lies at (2,
// 2) and its last at (2 + 19, 2 + 9) = (21, 11).
TEST_F(PictureBinding, APictureBoxShowsThePixelsAtItsTopLeftInsideItsBorder) {
  m_form.picImage.SetBorderStyle(1);
  m_form.picImage.SetPicture(Halves(20, 10, kRed, kBlue));
  QWidget* box = m_toolkit.WidgetOf(m_form.picImage);
  EXPECT_EQ(box->size(), QSize(24, 14));  // AutoSize: the picture and a border of 2 pixels
  const QImage shown = Grab(m_form.picImage);
  EXPECT_NE(shown.pixel(0, 0), kRed);
  EXPECT_EQ(shown.pixel(2, 2), kRed);
  EXPECT_EQ(shown.pixel(21, 11), kBlue);
}

// The band is 5955 / 15 = 397 by 195 / 15 = 13 pixels, so the 4 by 2 picture changes colour near x
// = 198. The points at 10 and 390 lie well inside each half, clear of any blending in the middle.
// A null picture takes the old one off the screen.
TEST_F(PictureBinding, AStretchedImageFillsItsControlAndAnEmptyOneShowsNothing) {
  m_form.imgBand.SetPicture(Halves(4, 2, kRed, kBlue));
  QWidget* band = m_toolkit.WidgetOf(m_form.imgBand);
  EXPECT_EQ(band->size(), QSize(397, 13));
  const QImage shown = Grab(m_form.imgBand);
  EXPECT_EQ(shown.pixel(10, 6), kRed);
  EXPECT_EQ(shown.pixel(390, 6), kBlue);
  m_form.imgBand.SetPicture(nullptr);
  EXPECT_NE(Grab(m_form.imgBand).pixel(10, 6), kRed);
}

TEST_F(PictureBinding, AChildPictureIsPlacedInItsContainerAndTakesItsOwnClicks) {
  m_form.picImage.SetPicture(Halves(20, 10, kRed, kBlue));
  QWidget* image = m_toolkit.WidgetOf(m_form.picImage);
  QWidget* frame = m_toolkit.WidgetOf(m_form.picFrame);
  EXPECT_TRUE(frame->isAncestorOf(image));
  // 390 / 15 = 26 and 540 / 15 = 36, each shifted by the frame's border of 2 pixels.
  EXPECT_EQ(image->mapTo(frame, QPoint(0, 0)), QPoint(2 + 26, 2 + 36));  // inside the frame's border
  QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(5, 5));
  // The 20 by 10 image ends long before (300, 200), so this click meets the bare frame. The log
  // also shows that the click on the image was not passed on to the frame.
  QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(m_form.events, (Events{"picImage Click", "picFrame Click"}));
}

}  // namespace
