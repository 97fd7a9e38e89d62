#pragma once
// Images for the Colorizer's tests that the shared fixtures do not make: photo-like JPEGs of
// any size (noise that a second lossy generation visibly changes), hand-coded GIFs with
// chosen LZW codes, and the expected result of recolouring a JPEG's pixels.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "colorizer/color_transform.h"
#include "imaging/jpeg_types.h"

namespace colorizer_fixtures {

using Bytes = std::vector<std::uint8_t>;

struct PhotoSpec {
  int width = 96;
  int height = 64;
  int quality = 90;
  imaging::JpegColorSpace colorSpace = imaging::JpegColorSpace::YCbCr;
  std::vector<imaging::JpegSampling> sampling{};  // empty: 2x2, 1x1, 1x1
  std::vector<imaging::JpegMarker> markers{};
  int noise = 32;  // the span of the pseudo-random noise on the gradient
};

// A smooth gradient with pseudo-random noise, through our JPEG writer.
Bytes PhotoJpeg(const PhotoSpec& recipe);

// The file a single run must write: `source` decoded, recoloured and encoded at `quality`
// with the source's sampling and markers.
Bytes ExpectedJpeg(const Bytes& source, const std::vector<colorizer::ToneValues>& steps, int quality);

struct LzwCode {
  int value;
  int bits;
};

// A GIF89a of one width x height frame over a global table of `entries` colours, its image
// data the given codes packed least significant bit first.
Bytes HandCodedGif(int entries, int lzwMinimumCodeSize, int width, int height, const std::vector<LzwCode>& codes);

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// The names in a folder, to see that a failed run left no temporary file behind.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

}  // namespace colorizer_fixtures
