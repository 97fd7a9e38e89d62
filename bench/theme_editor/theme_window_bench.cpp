// Theme Tinctoria's window at work, headless over a ready prefix (as tinctoria-setup makes it),
// each figure beside what it must be measured against, in the same run:
//   - a pass over the 38 elements of the sample theme "harbour" with a 10-step history, through
//     the window (rebuild, log to its file, preview page written), against the Colorizer's own
//     380 runs on the same files: a fresh instance per element, 10 steps each;
//   - a colour band refresh per scroll notification (recolour, picture loaded into picBand),
//     headless and through the Qt toolkit offscreen, against one bare Colorizer run on the band;
//   - opening the sample theme (copy, three stylesheets, rows, preview page written).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "colorizer/colorizer_interface.h"
#include "com/create_object.h"
#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "gui/qt_toolkit.h"
#include "run_program.h"
#include "scoped_prefix.h"
#include "shared/diagnostic_log.h"
#include "shared/settings.h"
#include "theme_editor/frmThemeTinctoria.h"
#include "theme_store/modFPOLE.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWeb = "C:\\Documents and Settings\\user\\My Documents\\My Webs\\Sample";
constexpr const char* kCache =
    "C:\\Documents and Settings\\user\\Local Settings\\Temporary Internet Files\\FrontPageTempDir\\mstheme\\";
constexpr int kSteps = 10;

// The prefix and FrontPage, made once for every benchmark.
struct Environment {
  Environment() {
    fs::create_directories(prefix.DriveC() / "tmp");
    fs::create_directories(prefix.DriveC() / "bare");
    ::setenv("TMP", "C:\\tmp", 1);
    const fs::path work = prefix.Folder() / "setup";
    fs::create_directories(work);
    const test_support::ProgramOutcome setup = test_support::RunProgram(
        TINCTORIA_SETUP_EXECUTABLE, {"--samples", TINCTORIA_SAMPLES_FOLDER, "--colorizer", TINCTORIA_COLORIZER}, work);
    if (setup.status != 0) {
      std::fprintf(stderr, "tinctoria-setup failed: %s\n", setup.err.c_str());
      std::exit(1);
    }
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Splash", "0");
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "QuickReference", "0");
    // The pass's log goes to its daily file, as with logging switched on.
    modSharedCode::WriteSetting("Theme Tinctoria", "Window", "Logging", "1");
    frontPage.OpenWeb(kWeb);
    modFPOLE::g_FPApp = frontPage.App();
  }
  test_support::ScopedPrefix prefix;
  fp::RunningFrontPage frontPage;
};

Environment& Prefix() {
  static Environment environment;
  return environment;
}

// The window over the sample web with harbour open, every element ticked.
struct OpenWindow {
  explicit OpenWindow(forms::Toolkit* qt = nullptr) {
    Prefix();
    if (!qt) headless = std::make_unique<forms::HeadlessToolkit>();
    window.Show();
    window.cmbThemeLabel.UserSelect(1);
  }
  ~OpenWindow() {
    window.ThemeModified = false;
    window.Unload();
  }
  std::unique_ptr<forms::HeadlessToolkit> headless;
  frmThemeTinctoria window;
};

void BM_PassOverTheSampleThemeWithATenStepHistory(benchmark::State& state) {
  OpenWindow open;
  frmThemeTinctoria& window = open.window;
  // Nine committed steps, then the tenth is the one the slider adjusts.
  for (int step = 1; step < kSteps; ++step) {
    window.sldHue.UserScrollTo(step * 7 % 40 - 20);
    window.sldHue.UserRelease();
    window.cmdSelectNone.UserClick();
    window.cmdSelectAll.UserClick();
  }
  int value = 30;
  for (auto _ : state) {
    window.sldBrightness.UserScrollTo(value);
    window.sldBrightness.UserRelease();
    value = value == 30 ? 150 : 30;
  }
  if (window.UndoHistory.StepCount() != kSteps || window.RowCount() != 38)
    state.SkipWithError("not the pass asked for");
  state.counters["colorize runs"] = window.RowCount() * kSteps;
}
BENCHMARK(BM_PassOverTheSampleThemeWithATenStepHistory)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TheColorizersOwn380Runs(benchmark::State& state) {
  OpenWindow open;
  std::vector<std::string> files;
  for (int i = 0; i < open.window.RowCount(); ++i) files.push_back(open.window.RowFileName(i));
  for (auto _ : state) {
    for (const std::string& file : files) {
      const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
      colorizer->SourceFile(std::string(kCache) + "harbour\\" + file);
      colorizer->DestinationFile("C:\\bare\\" + file);
      colorizer->AuxiliaryValue1(0.0);
      colorizer->AuxiliaryValue2(0.0);
      for (int step = 1; step <= kSteps; ++step) {
        colorizer->Hue(step * 7 % 40 - 20);
        colorizer->Saturation(1.0);
        colorizer->Brightness(step == kSteps ? 1.5 : 1.0);
        colorizer->Colorize();
        colorizer->SourceFile(colorizer->DestinationFile());
      }
    }
  }
  state.counters["colorize runs"] = static_cast<double>(files.size()) * kSteps;
}
BENCHMARK(BM_TheColorizersOwn380Runs)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BandRefreshes(benchmark::State& state, forms::Toolkit* qt) {
  OpenWindow open(qt);
  int value = -180;
  for (auto _ : state) {
    open.window.sldHue.UserScrollTo(value);
    value = value >= 170 ? -180 : value + 10;
  }
  open.window.sldHue.UserRelease();
}

void BM_BandRefreshPerScrollNotification(benchmark::State& state) { BandRefreshes(state, nullptr); }
BENCHMARK(BM_BandRefreshPerScrollNotification)->Unit(benchmark::kMicrosecond);

void BM_BandRefreshPerScrollNotificationInQt(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::QtToolkit toolkit;
  BandRefreshes(state, &toolkit);
}
BENCHMARK(BM_BandRefreshPerScrollNotificationInQt)->Unit(benchmark::kMicrosecond);

void BM_OneBareColorizerRunOnTheBand(benchmark::State& state) {
  OpenWindow open;
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  colorizer->SourceFile("C:\\tmp\\ColorBand.jpg");
  colorizer->DestinationFile("C:\\bare\\pColorBand.jpg");
  colorizer->AuxiliaryValue1(0.0);
  colorizer->AuxiliaryValue2(0.0);
  int value = -180;
  for (auto _ : state) {
    colorizer->Hue(value);
    colorizer->Saturation(1.0);
    colorizer->Brightness(1.0);
    colorizer->Colorize();
    value = value >= 170 ? -180 : value + 10;
  }
}
BENCHMARK(BM_OneBareColorizerRunOnTheBand)->Unit(benchmark::kMicrosecond);

void BM_OpeningTheSampleTheme(benchmark::State& state) {
  OpenWindow open;
  for (auto _ : state) {
    state.PauseTiming();
    open.window.cmbThemeLabel.UserSelect(2);
    state.ResumeTiming();
    open.window.cmbThemeLabel.UserSelect(1);
  }
  if (open.window.RowCount() != 38) state.SkipWithError("harbour did not open whole");
}
BENCHMARK(BM_OpeningTheSampleTheme)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
