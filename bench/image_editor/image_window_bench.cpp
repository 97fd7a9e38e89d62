// What the image editor's window costs on a 4000 x 3000 JPEG: a slider let go (the Colorizer's
// run from the pristine copy and the new picture shown in picImage) against the Colorizer's own
// run on the same file, the two timed in turn and their ratio printed, the picture loader on the working file (what
// opening and Reset show), opening the image (copies, picture, layout, the neutral runs of the slider reset), and one
// colour band refresh while a slider is dragged. Headless.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colorizer/colorizer_interface.h"
#include "com/create_object.h"
#include "com/server.h"
#include "forms/headless_toolkit.h"
#include "frontpage/running_frontpage.h"
#include "gui/qt_toolkit.h"
#include "image_editor/frmImageTinctoria.h"
#include "imaging/jpeg_writer.h"
#include "scoped_prefix.h"
#include "shared/settings.h"
#include "theme_store/modFPOLE.h"
#include "win/files.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kImage = "C:\\Pics\\large.jpg";
constexpr const char* kAloneFile = "C:\\Temp\\alone.jpg";

// A photo-like picture: smooth gradients with some grain, so the encoder has real work.
std::string LargeJpeg(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const int grain = static_cast<int>(noise >> 28) - 8;
      std::uint8_t* p =
          &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
      p[0] = static_cast<std::uint8_t>(std::clamp(128 + static_cast<int>(100 * std::sin(x / 300.0)) + grain, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + grain, 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(y * 255 / height + grain, 0, 255));
    }
  }
  imaging::JpegWriteSettings settings;
  settings.width = width;
  settings.height = height;
  settings.quality = 85;
  imaging::JpegWriter writer(settings);
  writer.WriteRows(rgb, static_cast<std::size_t>(width) * 3, height);
  const std::vector<std::uint8_t> bytes = writer.Finish();
  return std::string(bytes.begin(), bytes.end());
}

// A prefix with the Colorizer, the large image and FrontPage, made once for every benchmark.
class Environment {
 public:
  Environment() {
    com::CallServerRegistration(TINCTORIA_COLORIZER_LIBRARY, "the Colorizer", false);
    ::setenv("TMP", "C:\\Temp\\", 1);
    fs::create_directories(m_prefix.DriveC() / "Temp");
    fs::create_directories(m_prefix.DriveC() / "Pics");
    win::WriteAllBytes(kImage, LargeJpeg(4000, 3000));
    modSharedCode::WriteSetting("Image Tinctoria", "Window", "Splash", "0");
    modFPOLE::g_FPApp = m_frontPage.App();
  }
  ~Environment() {
    modFPOLE::g_FPApp = nullptr;
    ::unsetenv("TMP");
  }

 private:
  test_support::ScopedPrefix m_prefix;
  fp::RunningFrontPage m_frontPage{fp::Generation::FrontPage2003, fp::Installation{}};
};

// The window open on the image, headless or through the Qt toolkit given.
class OpenWindow {
 public:
  explicit OpenWindow(forms::Toolkit* qt = nullptr) {
    static Environment environment;
    if (!qt) m_headless = std::make_unique<forms::HeadlessToolkit>();
    m_window.Show();
    m_window.OpenChosenImage(kSourceDisk, kImage);
  }
  ~OpenWindow() {
    m_window.btnReset.UserClick();
    m_window.Unload();
  }
  frmImageTinctoria& Window() { return m_window; }

 private:
  std::unique_ptr<forms::HeadlessToolkit> m_headless;
  frmImageTinctoria m_window;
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

// The Colorizer's own run on the image, as a let-go makes it, into a file of its own.
void TheColorizerAlone(const ImageDocument& document) {
  const com::ComPtr<IColorizer> colorizer = com::CreateObjectAs<IColorizer>(kColorizerProgId);
  colorizer->Hue(30.0);
  colorizer->Saturation(1.2);
  colorizer->AuxiliaryValue1(0.0);
  colorizer->Brightness(1.0);
  colorizer->AuxiliaryValue2(0.0);
  colorizer->DestinationFile(kAloneFile);
  colorizer->SourceFile(document.PristineCopy);
  colorizer->JpegQuality(75);
  colorizer->Colorize();
}

// Each iteration lets go of the hue slider (the run and the new picture in picImage) and then
// times the Colorizer alone, so that both meet the same load of a shared machine; the figures
// are the medians over the pairs, the ratio theirs. The Time column is the pair together.
void LetGoesAgainstTheColorizerAlone(benchmark::State& state, forms::Toolkit* qt) {
  OpenWindow open(qt);
  frmImageTinctoria& window = open.Window();
  std::vector<double> letGoWall, letGoCpu, aloneWall, aloneCpu;
  int hue = 30;
  for (auto _ : state) {
    hue = hue == 30 ? 31 : 30;
    const Timing letGo = Time([&] {
      window.slHue.UserScrollTo(hue);
      window.slHue.UserRelease();
      benchmark::DoNotOptimize(window.picImage.Picture());
    });
    const Timing alone = Time([&] { TheColorizerAlone(window.Document()); });
    letGoWall.push_back(letGo.wallMs);
    letGoCpu.push_back(letGo.cpuMs);
    aloneWall.push_back(alone.wallMs);
    aloneCpu.push_back(alone.cpuMs);
  }
  state.counters["let-go ms"] = Median(letGoWall);
  state.counters["let-go CPU ms"] = Median(letGoCpu);
  state.counters["alone ms"] = Median(aloneWall);
  state.counters["alone CPU ms"] = Median(aloneCpu);
  state.counters["wall ratio"] = Median(letGoWall) / Median(aloneWall);
}

void BM_LetGoAgainstTheColorizerAlone(benchmark::State& state) { LetGoesAgainstTheColorizerAlone(state, nullptr); }
BENCHMARK(BM_LetGoAgainstTheColorizerAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same in the real window, offscreen: the picture also becomes the canvas's pixmap.
void BM_LetGoInQtAgainstTheColorizerAlone(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::QtToolkit toolkit;
  LetGoesAgainstTheColorizerAlone(state, &toolkit);
}
BENCHMARK(BM_LetGoInQtAgainstTheColorizerAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What a let-go would cost beyond the run if it decoded the file anew, and what opening and Reset do.
void BM_LoadingTheWorkingFile(benchmark::State& state) {
  OpenWindow open;
  const ImageDocument& document = open.Window().Document();
  for (auto _ : state) benchmark::DoNotOptimize(forms::LoadPicture(document.WorkingFile));
}
BENCHMARK(BM_LoadingTheWorkingFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpeningTheImage(benchmark::State& state) {
  OpenWindow open;
  frmImageTinctoria& window = open.Window();
  for (auto _ : state) window.OpenChosenImage(kSourceDisk, kImage);
}
BENCHMARK(BM_OpeningTheImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BandRefreshWhileDragging(benchmark::State& state) {
  OpenWindow open;
  frmImageTinctoria& window = open.Window();
  int brightness = 100;
  for (auto _ : state) {
    brightness = brightness == 150 ? 151 : 150;
    window.slBrightness.UserScrollTo(brightness);
  }
  window.slBrightness.UserRelease();
}
BENCHMARK(BM_BandRefreshWhileDragging)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
