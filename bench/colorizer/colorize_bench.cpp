// The in-process side of bench/colorizer/colorize_vs_imagemagick.sh: runs the Colorizer engine as
// the editors do, without the process around it, and prints the median time of the repeats in
// milliseconds.
//
//   colorize_bench run REPEATS HUE SATURATION BRIGHTNESS QUALITY SOURCE DEST
//   colorize_bench copy REPEATS SOURCE DEST
//   colorize_bench chain REPEATS STEPS QUALITY SOURCE_FOLDER WORK_FOLDER
//
// Paths are native. `chain` recolours every file of SOURCE_FOLDER into WORK_FOLDER as the theme
// editor rebuilds an element: a fresh Colorizer per file, STEPS runs each reading what the run
// before wrote, with the tone values of ChainStep.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colorizer/color_transform.h"
#include "colorizer/colorizer.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

double MedianMilliseconds(int repeats, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The values of history step k (from 1), the same for the ImageMagick side of the script.
colorizer::ToneValues ChainStep(int k) {
  return {static_cast<double>(k * 7 % 40 - 20), 0.9 + 0.03 * k, 1.1 - 0.02 * k};
}

void Colorize(colorizer::Colorizer& colorizer, const fs::path& source, const fs::path& destination,
              const colorizer::ToneValues& tone) {
  colorizer.SourceFile(win::WindowsPath(source));
  colorizer.DestinationFile(win::WindowsPath(destination));
  colorizer.AuxiliaryValue1(0.0);
  colorizer.AuxiliaryValue2(0.0);
  colorizer.Hue(tone.hue);
  colorizer.Saturation(tone.saturation);
  colorizer.Brightness(tone.brightness);
  colorizer.Colorize();
}

int Usage() {
  std::fprintf(stderr,
               "usage: colorize_bench run REPEATS HUE SATURATION BRIGHTNESS QUALITY SOURCE DEST\n"
               "       colorize_bench copy REPEATS SOURCE DEST\n"
               "       colorize_bench chain REPEATS STEPS QUALITY SOURCE_FOLDER WORK_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 2) return Usage();
  const int repeats = std::max(1, std::atoi(args[1].c_str()));
  double milliseconds = 0;
  if (args[0] == "run" && args.size() == 8) {
    const colorizer::ToneValues tone{std::atof(args[2].c_str()), std::atof(args[3].c_str()) / 100.0,
                                     std::atof(args[4].c_str()) / 100.0};
    milliseconds = MedianMilliseconds(repeats, [&] {
      colorizer::Colorizer colorizer;
      colorizer.JpegQuality(std::atoi(args[5].c_str()));
      Colorize(colorizer, args[6], args[7], tone);
    });
  } else if (args[0] == "copy" && args.size() == 4) {
    milliseconds =
        MedianMilliseconds(repeats, [&] { fs::copy_file(args[2], args[3], fs::copy_options::overwrite_existing); });
  } else if (args[0] == "chain" && args.size() == 6) {
    const int steps = std::atoi(args[2].c_str());
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(args[4])) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    milliseconds = MedianMilliseconds(repeats, [&] {
      for (const fs::path& file : files) {
        colorizer::Colorizer colorizer;
        colorizer.JpegQuality(std::atoi(args[3].c_str()));
        const fs::path work = fs::path(args[5]) / file.filename();
        Colorize(colorizer, file, work, ChainStep(1));
        for (int k = 2; k <= steps; ++k) Colorize(colorizer, work, work, ChainStep(k));
      }
    });
  } else {
    return Usage();
  }
  std::printf("%.3f\n", milliseconds);
  return 0;
}
