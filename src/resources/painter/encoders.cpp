/*
 * Turns a finished Canvas into the bytes of a complete image file. PNG and JPEG are handed to the
 * imaging library, GIF goes through giflib after the pixels are reduced to a fixed 256-colour
 * palette, and the 4-bit bitmap is written field by field. The canvas is only read, and each
 * encoder returns a vector of its own. Failures reported by giflib and colours that do not fit the
 * bitmap palette are thrown as runtime_error.
 */
#include "encoders.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "imaging/jpeg_writer.h"
#include "imaging/png_codec.h"

namespace painter {

namespace {

constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 51;  // 0, 51, ..., 255
// The 6 x 6 x 6 cube takes 216 entries and the greys 40, which fills the 256 entries of the colour
// map exactly. The two counts can only change together, as the map is always read as 256 colours.
constexpr int kGreys = 40;

// giflib calls this for each piece of output. UserData is the vector given to EGifOpen, and
// returning the full length reports that everything was written.
int WriteToVector(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

void Check(int result, GifFileType* gif, const char* step) {
  if (result != GIF_OK) {
    const int error = gif ? gif->Error : 0;
    throw std::runtime_error(std::string("GIF encoding failed at ") + step + ": " + GifErrorString(error));
  }
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first, and Put16 writes the low byte first, so the value is little-endian as the bitmap
// format requires.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgba(const Canvas& canvas) {
  imaging::PngImage png;
  png.width = canvas.Width();
  png.height = canvas.Height();
  png.layout = imaging::PngPixelLayout::RgbAlpha;
  png.pixels = canvas.Pixels();
  return imaging::EncodePng(png);
}

std::vector<std::uint8_t> EncodeGif(const Canvas& canvas) {
  std::vector<GifColorType> colours;
  // Red varies slowest and blue fastest, so a colour's index is (r * 6 + g) * 6 + b. The pixel
  // loop below computes its indices by the same rule.
  for (int r = 0; r < kCubeLevels; ++r) {
    for (int g = 0; g < kCubeLevels; ++g) {
      for (int b = 0; b < kCubeLevels; ++b) {
        colours.push_back({static_cast<GifByteType>(r * kCubeStep), static_cast<GifByteType>(g * kCubeStep),
                           static_cast<GifByteType>(b * kCubeStep)});
      }
    }
  }
  for (int i = 1; i <= kGreys; ++i) {
    // The greys run from 6 to 248. Black and white are left out because the cube already holds
    // them.
    const auto grey = static_cast<GifByteType>(i * 255 / (kGreys + 1));
    colours.push_back({grey, grey, grey});
  }

  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  std::vector<GifByteType> indices(static_cast<std::size_t>(canvas.Width() * canvas.Height()));
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Rgba c = canvas.At(x, y);
      // The threshold lies between -0.47 and 0.47 and depends only on the pixel's place in a 4 by
      // 4 tile. A channel of 128 is about 2.51 cube steps, so half of the tile rounds to level 2
      // (102) and half to level 3 (153), which averages close to 128.
      const double threshold = (kBayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
      const auto level = [&](int v) { return std::clamp(int(v / double(kCubeStep) + 0.5 + threshold), 0, 5); };
      int best = (level(c.r) * kCubeLevels + level(c.g)) * kCubeLevels + level(c.b);
      // A grey pixel is closer to one of the greys than to the coarse cube.
      if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 8) {
        // Red stands for all three channels, which differ by less than 8. A value of 128 becomes
        // grey 20 or 21, index 235 or 236. Results 0 and 41 would be black and white, so the cube
        // index stays for them.
        const int grey = std::clamp(int(c.r * (kGreys + 1) / 255.0 + 0.5 + threshold), 0, kGreys + 1);
        if (grey > 0 && grey <= kGreys) best = kCubeLevels * kCubeLevels * kCubeLevels + grey - 1;
      }
      indices[static_cast<std::size_t>(y * canvas.Width() + x)] = static_cast<GifByteType>(best);
    }
  }

  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteToVector, &error);
  if (!gif) throw std::runtime_error(std::string("EGifOpen failed: ") + GifErrorString(error));
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // The version goes out with the screen descriptor, so it has to be set before that call.
  EGifSetGifVersion(gif, true);
  Check(EGifPutScreenDesc(gif, canvas.Width(), canvas.Height(), 8, 0, map), gif, "screen");
  Check(EGifPutImageDesc(gif, 0, 0, canvas.Width(), canvas.Height(), false, nullptr), gif, "image");
  for (int y = 0; y < canvas.Height(); ++y) {
    Check(EGifPutLine(gif, indices.data() + y * canvas.Width(), canvas.Width()), gif, "line");
  }
  GifFreeMapObject(map);
  // Closing writes the GIF trailer, so `out` is complete only after this. Check gets no handle
  // because closing releases it.
  Check(EGifCloseFile(gif, &error), nullptr, "close");
  return out;
}

std::vector<std::uint8_t> EncodeBmp4(const Canvas& canvas, const std::array<Rgba, 16>& palette) {
  const int width = canvas.Width(), height = canvas.Height();
  // Rows are padded to a multiple of 4 bytes: 20 pixels need 10 bytes and take 12.
  const std::uint32_t stride = static_cast<std::uint32_t>((width * 4 + 31) / 32 * 4);
  // File header, info header and 16 palette entries of 4 bytes: the pixels start at byte 118.
  const std::uint32_t pixelOffset = 14 + 40 + 16 * 4;
  const std::uint32_t fileSize = pixelOffset + stride * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, fileSize);
  Put32(out, 0);
  Put32(out, pixelOffset);
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, 4);
  Put32(out, 0);  // BI_RGB
  Put32(out, stride * static_cast<std::uint32_t>(height));
  Put32(out, 3780);  // 96 dots per inch
  Put32(out, 3780);
  Put32(out, 16);
  Put32(out, 0);
  for (const Rgba& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // A positive height in the header means that the bottom row is stored first.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      const Rgba c = canvas.At(x, y);
      // The match is exact and ignores alpha, so a smoothed edge colour from Fill would end in the
      // exception below.
      const auto found = std::find_if(palette.begin(), palette.end(),
                                      [&](const Rgba& p) { return p.r == c.r && p.g == c.g && p.b == c.b; });
      if (found == palette.end()) throw std::runtime_error("toolbar bitmap pixel outside the 16 colours");
      const auto index = static_cast<std::uint8_t>(found - palette.begin());
      // Two pixels share a byte, the left one in the high four bits.
      row[static_cast<std::size_t>(x / 2)] |= x % 2 == 0 ? static_cast<std::uint8_t>(index << 4) : index;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Canvas& canvas, int quality) {
  imaging::JpegWriteSettings settings;
  settings.width = canvas.Width();
  settings.height = canvas.Height();
  settings.quality = quality;
  // Full colour resolution: the band's rows are one pixel high and differ in colour.
  settings.sampling = {{1, 1}, {1, 1}, {1, 1}};
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(canvas.Width()) * static_cast<std::size_t>(canvas.Height()) * 3);
  const std::vector<std::uint8_t>& rgba = canvas.Pixels();
  // Drops every fourth byte, as the rows given to the writer are packed RGB of width * 3 bytes.
  for (std::size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  imaging::JpegWriter writer(settings);
  writer.WriteRows(rgb, static_cast<std::size_t>(canvas.Width()) * 3, canvas.Height());
  return writer.Finish();
}

}  // namespace painter
