// Image Tinctoria's window through Qt without a display, showing a recoloured sample image; its
// picture is the README's (written to build/pictures, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSlider>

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
    // Offscreen windows have no frame, so the minimum outer size (8865 x 7320 twips) is the client.
    qt_test::SaveAndCheckPicture(shown, "image-tinctoria.png", QSize(591, 488));
    window.btnReset.UserClick();
    window.btnCancel.UserClick();
  });
  window.Show(forms::vbModal);
  EXPECT_FALSE(window.IsLoaded());
}

}  // namespace
