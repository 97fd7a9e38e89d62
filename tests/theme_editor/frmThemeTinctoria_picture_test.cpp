// Theme Tinctoria's window through Qt without a display, over a ready prefix: the sample theme
// recoloured and shown in the real browser of its preview, and its picture for the README
// (written to build/pictures, copied into docs/images by hand).

#include <gtest/gtest.h>

#include <QImage>
#include <QSlider>
#include <QWebEngineView>
#include <cstdlib>
#include <filesystem>

#include "frontpage/running_frontpage.h"
#include "qt_test_support.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/settings.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";

// The share of sampled pixels of the image's area that are neither white nor grey.
double ColouredShare(const QImage& image, const QRect& area) {
  int coloured = 0;
  int sampled = 0;
  for (int y = area.top(); y < area.bottom(); y += 4) {
    for (int x = area.left(); x < area.right(); x += 4) {
      const QColor colour = image.pixelColor(x, y);
      ++sampled;
      if (colour.hsvSaturation() > 60) ++coloured;
    }
  }
  return sampled ? static_cast<double>(coloured) / sampled : 0.0;
}

TEST(frmThemeTinctoriaPicture, ShowsTheRecolouredSampleThemeInItsPreviewAndIsPictured) {
  test_support::ScopedPrefix prefix;
  fs::create_directories(prefix.DriveC() / "tmp");
  ::setenv("TMP", "C:\\tmp", 1);
  const fs::path work = prefix.Folder() / "setup";
  fs::create_directories(work);
  const test_support::ProgramOutcome setup = test_support::RunProgram(
      TINCTORIA_SETUP_EXECUTABLE, {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, work);
  ASSERT_EQ(setup.status, 0) << setup.err;
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
  modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");

  fp::RunningFrontPage frontPage;
  frontPage.OpenWeb(kWeb);
  modFPOLE::g_FPApp = frontPage.App();
  {
    gui::QtToolkit toolkit;
    frmThemeTinctoria window;
    window.Show();
    QWidget* shown = toolkit.WindowOf(window);
    ASSERT_NE(shown, nullptr);
    auto* view = qobject_cast<QWebEngineView*>(toolkit.WidgetOf(window.wbbImagePreview));
    ASSERT_NE(view, nullptr);
    int loads = 0;
    QObject::connect(view, &QWebEngineView::loadFinished, [&loads](bool ok) { loads += ok ? 1 : 0; });

    // Harbour, its hue turned by the slider as a person drags and lets go of it.
    window.cmbThemeLabel.UserSelect(1);
    ASSERT_EQ(window.ThemeName, "harbour");
    ASSERT_TRUE(qt_test::WaitUntil([&] { return loads >= 1 && view->title() == "Active graphics"; }, 30000));
    const int before = loads;
    auto* hue = qt_test::Find<QSlider>(*shown, "sldHue");
    ASSERT_NE(hue, nullptr);
    window.sldHue.UserScrollTo(120);
    window.sldHue.UserRelease();
    EXPECT_EQ(hue->value(), 120);
    EXPECT_EQ(window.lblHVal.Caption(), "120");
    ASSERT_TRUE(qt_test::WaitUntil([&] { return loads > before; }, 30000));

    const QImage picture = qt_test::SaveAndCheckPicture(*shown, "theme-window.png", shown->size());
    const QRect preview(view->mapTo(shown, QPoint(0, 0)), view->size());
    EXPECT_GT(ColouredShare(picture, preview), 0.2) << "the preview shows the theme's pictures";

    // Closing asks about the recoloured theme; No lets it go.
    qt_test::SeenMessageBox question;
    qt_test::AnswerNextMessageBox("&No", &question);
    window.cmdCancel.UserClick();
    EXPECT_EQ(question.text, "Theme \"Harbour\" modified.\nDo you wish to save the changes ?");
    EXPECT_FALSE(window.IsLoaded());
  }
  modFPOLE::g_FPApp = nullptr;
  ::unsetenv("TMP");
}

}  // namespace
