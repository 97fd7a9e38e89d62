/*
 * Parses the colorize options into a ColorizeRequest and carries it out through the Colorizer
 * component. RunColorize reports a parsing problem with the usage text, else runs Recolour under
 * the exit cleanup. Recolour settles both paths before it creates the component, then sets the
 * component's values and calls Colorize last. Arguments that cannot be used end in kExitUsage,
 * work that fails in kExitFailure.
 */
#include "colorize_verb.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "argument_paths.h"
#include "colorizer/colorizer_interface.h"
#include "colorizer_loader.h"
#include "destination_format.h"
#include "exit_cleanup.h"
#include "win/paths.h"
#include "win/vb_error.h"

namespace tinctoria_cli {
namespace {

struct NumberOption {
  std::string_view name;
  // The member pointer lets one loop in ParseColorizeArguments check and store each of these
  // options; a further number option of this kind needs a row here and a field in the request.
  double ColorizeRequest::*field;
  double low;
  double high;
};

constexpr NumberOption kNumberOptions[] = {
    {"--brightness", &ColorizeRequest::brightness, 0, 400},
    {"--saturation", &ColorizeRequest::saturation, 0, 400},
    {"--hue", &ColorizeRequest::hue, -180, 180},
};

bool ParseNumber(std::string_view text, double& value) {
  // Without this test empty text would pass as 0: strtod would stop at the start, which is also
  // the end of the string.
  if (text.empty()) return false;
  // strtod needs a terminating NUL, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  // The whole text has to be used, so "50x" is refused; errno catches numbers out of double's
  // range, and isfinite the words "inf" and "nan" that strtod accepts.
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(value);
}

std::string Format(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tinctoria: %s\n", message.c_str());
  return kExitFailure;
}

int FailToRecolour(const ColorizeRequest& request, const win::VbError& error) {
  return Fail("cannot recolour " + request.source + " into " + request.destination + ": " + error.Description() +
              " (error " + std::to_string(error.Number()) + ")");
}

int Recolour(const ColorizeRequest& request) {
  std::string source;
  std::optional<DestinationArgument> destination;
  try {
    source = WindowsPathOfArgument(request.source);
    // Checked before the destination is constructed, so a refused format leaves no placeholder
    // file behind.
    if (const std::string problem = DestinationFormatProblem(win::NativePath(source).string(), request.destination);
        !problem.empty()) {
      std::fprintf(stderr, "tinctoria: %s\n", problem.c_str());
      return kExitUsage;
    }
    destination.emplace(request.destination);
  } catch (const ArgumentError& error) {
    std::fprintf(stderr, "tinctoria: %s\n", error.what());
    return kExitUsage;
  } catch (const win::VbError& error) {
    return FailToRecolour(request, error);
  }

  com::ComPtr<IColorizer> colorizer;
  try {
    colorizer = CreateColorizer(request.verbose ? stdout : nullptr);
  } catch (const win::VbError& error) {
    return Fail("the Colorizer component is not available (error " + std::to_string(error.Number()) + ": " +
                error.Description() + ")");
  }
  try {
    // One run: nothing to keep for a next one.
    if (const com::ComPtr<IColorizerHistory> history = colorizer.TryAs<IColorizerHistory>()) history->KeepPixels(false);
    // The theme editor's calling order, with the slider values as it hands them over.
    colorizer->SourceFile(source);
    colorizer->DestinationFile(destination->WindowsPath());
    colorizer->AuxiliaryValue1(0.0);
    colorizer->AuxiliaryValue2(0.0);
    // The cast loses nothing, since parsing let through 1 to 100.
    if (request.quality) colorizer->JpegQuality(static_cast<std::int16_t>(*request.quality));
    colorizer->Hue(request.hue);
    // Percentages become factors: 150 is handed over as 1.5 and the neutral 100 as 1.0, while the
    // hue above stays in degrees.
    colorizer->Saturation(request.saturation / 100.0);
    colorizer->Brightness(request.brightness / 100.0);
    colorizer->Colorize();
    // Reached when Colorize raised nothing. After an error the destination goes out of scope
    // without Keep, and its destructor clears away an untouched placeholder.
    destination->Keep();
  } catch (const win::VbError& error) {
    return FailToRecolour(request, error);
  }
  if (request.verbose) std::printf("Recoloured %s into %s\n", request.source.c_str(), request.destination.c_str());
  return 0;
}

}  // namespace

std::optional<ColorizeRequest> ParseColorizeArguments(std::span<char* const> arguments, std::string& problem) {
  ColorizeRequest request;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // One leading dash still makes a file name. The -30 of "--hue -30" does not come this far,
    // because its option takes it as the value below.
    if (argument.size() < 2 || argument.substr(0, 2) != "--") {
      files.emplace_back(argument);
      continue;
    }
    // Handled before the check for a following value, as it takes none and may stand last.
    if (argument == "--verbose") {
      request.verbose = true;
      continue;
    }
    if (i + 1 == arguments.size()) {
      problem = std::string(argument) + " needs a value";
      return std::nullopt;
    }
    const std::string_view text = arguments[++i];
    double value = 0;
    if (argument == "--quality") {
      // ParseNumber comes first, so the comparisons see a finite number; 80.5 fails against its
      // floor of 80.
      if (!ParseNumber(text, value) || value != std::floor(value) || value < 1 || value > 100) {
        problem = "--quality takes a whole number from 1 to 100, not \"" + std::string(text) + "\"";
        return std::nullopt;
      }
      request.quality = static_cast<int>(value);
      continue;
    }
    const NumberOption* option = nullptr;
    for (const NumberOption& candidate : kNumberOptions)
      if (candidate.name == argument) option = &candidate;
    if (!option) {
      problem = "unknown option " + std::string(argument);
      return std::nullopt;
    }
    if (!ParseNumber(text, value) || value < option->low || value > option->high) {
      problem = std::string(option->name) + " takes a number from " + Format(option->low) + " to " +
                Format(option->high) + ", not \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    request.*(option->field) = value;
  }
  // Counted after the loop, so options may stand before, between or after the two files.
  if (files.size() != 2) {
    problem = files.size() < 2 ? "SOURCE and DEST are needed" : "too many files: only SOURCE and DEST";
    return std::nullopt;
  }
  request.source = files[0];
  request.destination = files[1];
  return request;
}

int RunColorize(std::span<char* const> arguments) {
  std::string problem;
  const std::optional<ColorizeRequest> request = ParseColorizeArguments(arguments, problem);
  if (!request) {
    std::fprintf(stderr, "tinctoria: %s\nusage: %s\n", problem.c_str(), kColorizeUsage);
    return kExitUsage;
  }
  // All it lists is the empty file it makes for a native destination whose name another file
  // takes in another case (DestinationArgument).
  return RunCleaningUpOnceListed([&] { return Recolour(*request); });
}

}  // namespace tinctoria_cli
