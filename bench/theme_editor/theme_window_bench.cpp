// Theme Tinctoria's window at work, headless over a ready prefix (as tinctoria-setup makes it),
// each figure beside what it must be measured against, in the same run:
//   - a pass over the 38 elements of the sample theme "harbour" with a 10-step history, through
//     the window (rebuild, log to its file, preview page written), against the Colorizer's own
//     380 runs on the same files (a fresh instance per element, 10 steps each), the two timed
//     in turn in every iteration and their ratio printed;
//   - a colour band refresh per scroll notification (recolour, picture loaded into picBand),
//     headless and through the Qt toolkit offscreen, against one bare Colorizer run on the band;
//   - Reset of the sample theme after a pass;
//   - opening the sample theme (copy, three stylesheets, rows, preview page written).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// Wall and CPU time of one piece of work.
struct Timing {
  double wallMs = 0;
  double cpuMs = 0;
};

double CpuMs() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Work>
Timing Time(Work work) {
  const double cpu = CpuMs();
  const auto wall = std::chrono::steady_clock::now();
  work();
  return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(), CpuMs() - cpu};
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// What the window's pass must be measured against: for every element a fresh Colorizer taken
// from FrontPage's copy through the same ten steps, writing into a folder of its own.
void TheColorizersOwnRuns(const std::vector<std::string>& files) {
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

// Each iteration times a pass and the Colorizer's own 380 runs, one after the other (in turns
// which first, since each leaves the disk busy with what it wrote), so that both meet the same
// load of a shared machine; the figures are the medians over the pairs, the ratio theirs. The
// Time column is the pair together.
void BM_PassAgainstTheColorizersOwn380Runs(benchmark::State& state) {
  OpenWindow open;
  frmThemeTinctoria& window = open.window;
  // Nine committed steps, then the tenth is the one the slider adjusts.
  for (int step = 1; step < kSteps; ++step) {
    window.sldHue.UserScrollTo(step * 7 % 40 - 20);
    window.sldHue.UserRelease();
    window.cmdSelectNone.UserClick();
    window.cmdSelectAll.UserClick();
  }
  std::vector<std::string> files;
  for (int i = 0; i < window.RowCount(); ++i) files.push_back(window.RowFileName(i));
  std::vector<double> passWall, passCpu, ownWall, ownCpu;
  int value = 30;
  bool passFirst = true;
  for (auto _ : state) {
    Timing own;
    if (!passFirst) own = Time([&] { TheColorizersOwnRuns(files); });
    const Timing pass = Time([&] {
      window.sldBrightness.UserScrollTo(value);
      window.sldBrightness.UserRelease();
    });
    if (passFirst) own = Time([&] { TheColorizersOwnRuns(files); });
    value = value == 30 ? 150 : 30;
    passFirst = !passFirst;
    passWall.push_back(pass.wallMs);
    passCpu.push_back(pass.cpuMs);
    ownWall.push_back(own.wallMs);
    ownCpu.push_back(own.cpuMs);
  }
  if (window.UndoHistory.StepCount() != kSteps || window.RowCount() != 38) {
    state.SkipWithError("not the pass asked for");
    return;
  }
  const double wallRatio = Median(passWall) / Median(ownWall);
  const double cpuRatio = Median(passCpu) / Median(ownCpu);
  state.counters["pass ms"] = Median(passWall);
  state.counters["pass CPU ms"] = Median(passCpu);
  state.counters["own ms"] = Median(ownWall);
  state.counters["own CPU ms"] = Median(ownCpu);
  state.counters["wall ratio"] = wallRatio;
  state.counters["CPU ratio"] = cpuRatio;
  char label[96];
  std::snprintf(label, sizeof label, "pass = %.2fx wall, %.2fx CPU of the Colorizer's own runs (at most 1.5x)",
                wallRatio, cpuRatio);
  state.SetLabel(label);
}
BENCHMARK(BM_PassAgainstTheColorizersOwn380Runs)->Unit(benchmark::kMillisecond)->MinTime(6.0);

// Reset after a one-step pass: each of the 38 working copies taken again from FrontPage's copy,
// the preview page written.
void BM_ResetOfTheSampleTheme(benchmark::State& state) {
  OpenWindow open;
  frmThemeTinctoria& window = open.window;
  for (auto _ : state) {
    state.PauseTiming();
    window.sldHue.UserScrollTo(40);
    window.sldHue.UserRelease();
    state.ResumeTiming();
    window.cmdReset.UserClick();
  }
  if (!window.UndoHistory.IsEmpty()) state.SkipWithError("nothing was reset");
}
BENCHMARK(BM_ResetOfTheSampleTheme)->Unit(benchmark::kMillisecond);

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
