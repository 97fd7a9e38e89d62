#pragma once
// A streaming JPEG encoder over libjpeg-turbo with the settings cjpeg uses by default
// (integer slow DCT, standard Huffman tables without optimisation, baseline), writing into
// memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "imaging/jpeg_types.h"

namespace imaging {

struct JpegWriteSettings {
  int width = 0;
  int height = 0;
  // Grey takes 1 byte per pixel; YCbCr and Rgb take R, G, B rows (Rgb is stored untransformed).
  JpegColorSpace colorSpace = JpegColorSpace::YCbCr;
  // One per component; empty for libjpeg's defaults: 2x2, 1x1, 1x1 for YCbCr, 1x1 otherwise.
  std::vector<JpegSampling> sampling{};
  int quality = kJpegDefaultQuality;  // 1..100
  // Written verbatim, in order, after the start of image. When they hold a JFIF APP0 or an
  // Adobe APP14, the encoder writes no such marker of its own, so none is doubled.
  std::vector<JpegMarker> markers{};
};

// Told a file's bytes as they are made, in order (a writer: after each band of rows and at the end).
using OutputWatch = std::function<void(std::span<const std::uint8_t> bytes)>;

class JpegWriter {
 public:
  // Raises win::VbError(481) for settings libjpeg refuses (a bad size, sampling or quality).
  explicit JpegWriter(const JpegWriteSettings& settings, OutputWatch watch = {});
  ~JpegWriter();
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  // Encodes `rows` rows from `in`, row i starting at i * stride.
  void WriteRows(std::span<const std::uint8_t> in, std::size_t stride, int rows);
  // After all rows: the complete file.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace imaging
