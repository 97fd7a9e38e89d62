// Image Tinctoria's window through Qt without a display, showing a recoloured sample image; its
// picture is the README's (written to build/pictures, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSlider>
#include <string>
#include <vector>

#include "image_editor/frmImageTinctoria.h"
#include "image_editor_fixture.h"
#include "qt_test_support.h"
#include "scoped_prefix.h"
#include "shared/settings.h"

namespace {
using namespace image_editor_test;

using ImageWindowPicture = ImageEditorTest;

TEST_F(ImageWindowPicture, ShowsARecolouredSampleImageAndIsPictured) {
  Put("C:\\Pics\\photo.jpg",
      test_support::ReadNativeFile(std::string(TINCTORIA_SAMPLES_FOLDER) + "/web/images/photo.jpg"));
  modSharedCode::WriteSetting("Image Tinctoria", "Window", "Splash", "0");
  gui::QtToolkit toolkit;
  StartFrontPage();
  frmImageTinctoria window;
  window.Load();
  window.OpenChosenImage(kSourceDisk, "C:\\Pics\\photo.jpg");
  qt_test::OnModal([&](QWidget& shown) {
    // The sliders as a person drags them: the band follows, the image changes on release.
    auto* hue = qt_test::Find<QSlider>(shown, "slHue");
    ASSERT_NE(hue, nullptr);
    hue->setSliderDown(true);
    hue->setSliderPosition(-120);
    hue->setSliderDown(false);
    EXPECT_EQ(window.slHue.Value(), -120);
    EXPECT_EQ(qt_test::Find<QLabel>(shown, "lblHueValue")->text(), "-120");
    EXPECT_EQ(window.Document().ChangeCount, 1);
    window.slSaturation.UserScrollTo(160);
    window.slSaturation.UserRelease();
    EXPECT_EQ(window.Caption(), "Image Tinctoria - photo.jpg (240x160)");
    EXPECT_EQ(shown.windowTitle(), "Image Tinctoria - photo.jpg (240x160)");
    // The design's client area, 8745 x 6915 twips, inside the minimum outer size 8865 x 7320.
    qt_test::SaveAndCheckPicture(shown, "image-tinctoria.png", QSize(583, 461));
    window.btnReset.UserClick();
    window.btnCancel.UserClick();
  });
  window.Show(forms::vbModal);
  EXPECT_FALSE(window.IsLoaded());
}

// Opened, closed and opened again on the screen: the placement it stored is the one it opens
// with, and the one it stores again.
TEST_F(ImageWindowPicture, ReopensAtThePlacementItStored) {
  modSharedCode::WriteSetting("Image Tinctoria", "Window", "Splash", "0");
  StartFrontPage();
  const auto placement = [] {
    std::string text;
    for (const char* key : {"Left", "Top", "Width", "Height", "State"})
      text += std::string(key) + "=" + modSharedCode::ReadSetting("Image Tinctoria", "Window", key, "?") + " ";
    return text;
  };
  std::vector<std::string> stored;
  std::vector<QSize> shownSizes;
  for (int run = 0; run < 3; ++run) {
    gui::QtToolkit toolkit;
    frmImageTinctoria window;
    qt_test::OnModal([&](QWidget& shown) {
      shownSizes.push_back(shown.size());
      window.btnCancel.UserClick();
    });
    window.Show(forms::vbModal);
    ASSERT_FALSE(window.IsLoaded());
    stored.push_back(placement());
  }
  EXPECT_EQ(shownSizes, std::vector<QSize>(3, QSize(583, 461)));
  EXPECT_EQ(stored[0].substr(stored[0].find("Width")), "Width=8865 Height=7320 State=0 ");
  EXPECT_EQ(stored[1], stored[0]);
  EXPECT_EQ(stored[2], stored[0]);
}

}  // namespace
