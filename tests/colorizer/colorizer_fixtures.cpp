/*
 * Builds JPEG and GIF test images as byte vectors, works out what a recoloured JPEG must contain,
 * and reads, writes and lists files for the tests. The expected JPEG comes from decoding the whole
 * source, applying the tones in memory and encoding once. The noise generator starts from a fixed
 * seed in each call, so a recipe yields the same pixels whenever it is used.
 */
#include "colorizer_fixtures.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>

#include "colorizer/jpeg_recolor.h"
#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"
#include "win/vb_error.h"

namespace colorizer_fixtures {

Bytes PhotoJpeg(const PhotoSpec& recipe) {
  const bool grey = recipe.colorSpace == imaging::JpegColorSpace::Grey;
  const int components = grey ? 1 : 3;
  imaging::JpegWriteSettings settings;
  settings.width = recipe.width;
  settings.height = recipe.height;
  settings.colorSpace = recipe.colorSpace;
  settings.sampling = recipe.sampling;
  settings.quality = recipe.quality;
  settings.markers = recipe.markers;
  imaging::JpegWriter writer(settings);
  std::uint32_t noise = 12345;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(recipe.width) * components);
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x)
      for (int c = 0; c < components; ++c) {
        noise = noise * 1664525u + 1013904223u;
        // Component 0 rises from left to right, component 1 from top to bottom, component 2 along
        // the diagonal with about half the range. At width 96 the last column gives 95 * 255 / 96
        // = 252.
        const int base = (c == 0   ? x * 255 / recipe.width
                          : c == 1 ? y * 255 / recipe.height
                                   : (x + y) * 127 / (recipe.width + recipe.height));
        // With noise 32 the scaled random value is 0 to 31 and the offset -16 to 15. The clamp
        // keeps the ends of the gradient from wrapping in the cast to a byte.
        row[static_cast<std::size_t>(x) * components + c] = static_cast<std::uint8_t>(std::clamp(
            base + static_cast<int>((noise >> 16) % 65536 * recipe.noise / 65536) - recipe.noise / 2, 0, 255));
      }
    writer.WriteRows(row, row.size(), 1);
  }
  return writer.Finish();
}

Bytes ExpectedJpeg(const Bytes& source, const std::vector<colorizer::ToneValues>& steps, int quality) {
  imaging::JpegReader reader(source);
  const imaging::JpegInfo info = reader.Info();
  const int components = reader.OutputComponents();
  const std::size_t stride = static_cast<std::size_t>(info.width) * components;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(info.height));
  // The loop advances by the count ReadRows returns, so it also works when a call delivers fewer
  // rows than asked for.
  for (int row = 0; row < info.height;)
    row += reader.ReadRows(std::span(pixels).subspan(row * stride), stride, info.height - row);
  for (const colorizer::ToneValues& tone : steps) colorizer::ColorTransform(tone).Apply(pixels, components);
  imaging::JpegWriter writer(colorizer::JpegWriteSettingsFor(info, quality));
  writer.WriteRows(pixels, stride, info.height);
  return writer.Finish();
}

Bytes HandCodedGif(int entries, int lzwMinimumCodeSize, int width, int height, const std::vector<LzwCode>& codes) {
  // A GIF stores its table size as a power of two, so entries is rounded up: 2 gives sizeField 0,
  // 6 gives sizeField 2 and 8 colours.
  int sizeField = 0;
  while ((2 << sizeField) < entries) ++sizeField;
  Bytes gif = {'G',
               'I',
               'F',
               '8',
               '9',
               'a',
               std::uint8_t(width),
               std::uint8_t(width >> 8),
               std::uint8_t(height),
               std::uint8_t(height >> 8),
               std::uint8_t(0x80 | sizeField),
               0,
               0};
  for (int i = 0; i < (2 << sizeField); ++i)
    gif.insert(gif.end(), {std::uint8_t(i * 40), std::uint8_t(255 - i * 30), std::uint8_t(i * 17)});
  gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, std::uint8_t(width), std::uint8_t(width >> 8), std::uint8_t(height),
                         std::uint8_t(height >> 8), 0, std::uint8_t(lzwMinimumCodeSize)});
  Bytes data;
  std::uint32_t buffer = 0;
  int bitCount = 0;
  for (const LzwCode& code : codes) {
    // New codes go in above the bits still waiting and full bytes leave from the bottom. The codes
    // 4, 0, 1, 5 at 3 bits each give 0x44, then 0x0A from the 4 bits left over. A value wider than
    // its bits would run into the next code.
    buffer |= static_cast<std::uint32_t>(code.value) << bitCount;
    bitCount += code.bits;
    while (bitCount >= 8) {
      data.push_back(static_cast<std::uint8_t>(buffer));
      buffer >>= 8;
      bitCount -= 8;
    }
  }
  if (bitCount > 0) data.push_back(static_cast<std::uint8_t>(buffer));
  // Each block is headed by a length byte, hence the limit of 255; the zero length written after
  // the loop ends the image data.
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t size = std::min<std::size_t>(255, data.size() - at);
    gif.push_back(static_cast<std::uint8_t>(size));
    gif.insert(gif.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  gif.insert(gif.end(), {0x00, 0x3B});
  return gif;
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, and callers compare these lists directly.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace colorizer_fixtures
