// Theme Tinctoria's window at work, headless over a ready prefix (as tinctoria-setup makes it),
// each figure beside what it must be measured against, in the same run:
//   - a pass over the 38 elements of the sample theme "harbour" with a 10-step history, through
//     the window (rebuild, log to its file, preview page written), against the Colorizer's own
//     380 runs on the same files (a fresh instance per element, 10 steps each);
//   - a colour band refresh per scroll notification (recolour, picture loaded into picBand),
//     headless against one bare Colorizer run on the band, and through the Qt toolkit offscreen;
//   - Reset of the sample theme after a pass;
//   - opening the sample theme (copy, three stylesheets, rows, preview page written).
// A figure and what it is measured against are timed in turns within one benchmark, which
// prints their ratio.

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

double CpuMicroseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// Wall and CPU times of one piece of work, in microseconds, one entry per run.
struct Timings {
  template <class Work>
  void Add(Work work) {
    const double cpuStart = CpuMicroseconds();
    const auto wallStart = std::chrono::steady_clock::now();
    work();
    wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count());
    cpu.push_back(CpuMicroseconds() - cpuStart);
  }
  std::vector<double> wall, cpu;
};

// Each iteration times the window's work and what it must be measured against, one after the
// other, in turns which first (each leaves the disk busy with what it wrote), so that both meet
// the same load of a shared machine. The figures are the medians over the iterations, in the
// benchmark's unit, and the ratio theirs; the Time column is the two together.
template <class WindowWork, class AloneWork>
void TimeInTurns(benchmark::State& state, benchmark::TimeUnit unit, const char* what, WindowWork windowWork,
                 AloneWork aloneWork) {
  Timings window, alone;
  bool windowFirst = true;
  for (auto _ : state) {
    if (!windowFirst) alone.Add(aloneWork);
    window.Add(windowWork);
    if (windowFirst) alone.Add(aloneWork);
    windowFirst = !windowFirst;
  }
  if (window.wall.empty()) return;
  const double scale = unit == benchmark::kMillisecond ? 1e-3 : 1.0;
  const std::string suffix = unit == benchmark::kMillisecond ? " ms" : " us";
  state.counters["window" + suffix] = Median(window.wall) * scale;
  state.counters["window CPU" + suffix] = Median(window.cpu) * scale;
  state.counters["alone" + suffix] = Median(alone.wall) * scale;
  state.counters["alone CPU" + suffix] = Median(alone.cpu) * scale;
  const double wallRatio = Median(window.wall) / Median(alone.wall);
  const double cpuRatio = Median(window.cpu) / Median(alone.cpu);
  state.counters["wall ratio"] = wallRatio;
  state.counters["CPU ratio"] = cpuRatio;
  char label[160];
  std::snprintf(label, sizeof label, "window = %.2fx wall, %.2fx CPU of %s (at most 1.5x)", wallRatio, cpuRatio, what);
  state.SetLabel(label);
}

// A pass over every element against, for every element, a fresh Colorizer taken from
// FrontPage's copy through the same ten steps, writing into a folder of its own.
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
  int value = 30;
  const auto pass = [&] {
    window.sldBrightness.UserScrollTo(value);
    window.sldBrightness.UserRelease();
    value = value == 30 ? 150 : 30;
  };
  const auto ownRuns = [&] {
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
  };
  TimeInTurns(state, benchmark::kMillisecond, "the Colorizer's own 380 runs", pass, ownRuns);
  if (window.UndoHistory.StepCount() != kSteps || window.RowCount() != 38)
    state.SkipWithError("not the pass asked for");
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

// Scroll notifications of the hue slider, each to the next tenth of the turn.
struct HueSweep {
  int Next() {
    value = value >= 170 ? -180 : value + 10;
    return value;
  }
  int value = -180;
};

// A band refresh per scroll notification (recolour, picture loaded into picBand) against one
// bare Colorizer run on the band.
void BM_BandRefreshAgainstOneBareColorizerRun(benchmark::State& state) {
  OpenWindow open;
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  colorizer->SourceFile("C:\\tmp\\ColorBand.jpg");
  colorizer->DestinationFile("C:\\bare\\pColorBand.jpg");
  colorizer->AuxiliaryValue1(0.0);
  colorizer->AuxiliaryValue2(0.0);
  HueSweep windowHue, bareHue;
  TimeInTurns(
      state, benchmark::kMicrosecond, "one bare Colorizer run",
      [&] { open.window.sldHue.UserScrollTo(windowHue.Next()); },
      [&] {
        colorizer->Hue(bareHue.Next());
        colorizer->Saturation(1.0);
        colorizer->Brightness(1.0);
        colorizer->Colorize();
      });
  open.window.sldHue.UserRelease();
}
BENCHMARK(BM_BandRefreshAgainstOneBareColorizerRun)->Unit(benchmark::kMicrosecond);

// The same in the Qt window offscreen, which must stay well under a frame (16 ms).
void BM_BandRefreshPerScrollNotificationInQt(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::QtToolkit toolkit;
  OpenWindow open(&toolkit);
  HueSweep hue;
  for (auto _ : state) open.window.sldHue.UserScrollTo(hue.Next());
  open.window.sldHue.UserRelease();
}
BENCHMARK(BM_BandRefreshPerScrollNotificationInQt)->Unit(benchmark::kMicrosecond);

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
