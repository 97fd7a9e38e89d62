#pragma once
// Decoding a whole JPEG through our reader, for the reader's and the writer's tests.

#include <cstdint>
#include <vector>

#include "imaging/jpeg_reader.h"

namespace image_fixtures {

struct DecodedJpeg {
  imaging::JpegInfo info;
  int components = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads in bands of `band` rows.
inline DecodedJpeg DecodeJpeg(const std::vector<std::uint8_t>& bytes, int band = 7) {
  imaging::JpegReader reader(bytes);
  DecodedJpeg out{reader.Info(), reader.OutputComponents(), {}};
  const std::size_t stride = static_cast<std::size_t>(out.info.width) * out.components;
  out.pixels.resize(stride * static_cast<std::size_t>(out.info.height));
  int row = 0;
  while (int got = reader.ReadRows(std::span(out.pixels).subspan(row * stride), stride, band)) row += got;
  return out;
}

// The mean absolute difference of two equally sized sample buffers.
inline double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
  return a.empty() ? 0 : sum / static_cast<double>(a.size());
}

}  // namespace image_fixtures
