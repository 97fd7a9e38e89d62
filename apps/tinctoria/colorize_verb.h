#pragma once
// tinctoria colorize: one image file recoloured through the registered Colorizer component,
// with the values of the editors' sliders.

#include <optional>
#include <span>
#include <string>

namespace tinctoria_cli {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

inline constexpr const char* kColorizeUsage =
    "tinctoria colorize [--brightness PERCENT] [--saturation PERCENT] [--hue DEGREES] [--quality Q] [--verbose] SOURCE "
    "DEST";
// The options' ranges and neutral values, as the editors' sliders have them.
inline constexpr const char* kColorizeOptions =
    "  --brightness PERCENT  0 to 400, neutral 100\n"
    "  --saturation PERCENT  0 to 400, neutral 100\n"
    "  --hue DEGREES         -180 to 180, neutral 0\n"
    "  --quality Q           JPEG quality, a whole number from 1 to 100; 75 without it\n"
    "  --verbose             says what it did; without it a run that works prints nothing\n";

// Slider values: 100, 100 and 0 are neutral.
struct ColorizeRequest {
  double brightness = 100.0;   // 0 to 400
  double saturation = 100.0;   // 0 to 400
  double hue = 0.0;            // -180 to 180
  std::optional<int> quality;  // 1 to 100; the component's default without it
  bool verbose = false;
  std::string source;
  std::string destination;
};

// Nothing, with `problem` set, for arguments that do not fit the usage or leave a range.
std::optional<ColorizeRequest> ParseColorizeArguments(std::span<char* const> arguments, std::string& problem);

int RunColorize(std::span<char* const> arguments);

}  // namespace tinctoria_cli
