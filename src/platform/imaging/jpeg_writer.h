#pragma once
// A streaming JPEG encoder over libjpeg-turbo with the settings cjpeg uses by default
// (integer slow DCT, standard Huffman tables without optimisation, baseline), writing into
// memory.

#include <array>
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

// What the writer is given: pixel rows, or each component's quantised DCT coefficients, which
// leave it only the entropy coding.
enum class JpegWriterInput { Rows, Coefficients };

class JpegWriter {
 public:
  // Raises win::VbError(481) for settings libjpeg refuses (a bad size, sampling or quality).
  explicit JpegWriter(const JpegWriteSettings& settings, OutputWatch watch = {},
                      JpegWriterInput input = JpegWriterInput::Rows);
  ~JpegWriter();
  JpegWriter(const JpegWriter&) = delete;
  JpegWriter& operator=(const JpegWriter&) = delete;

  // Encodes `rows` rows from `in`, row i starting at i * stride.
  void WriteRows(std::span<const std::uint8_t> in, std::size_t stride, int rows);
  // After all rows: the complete file.
  std::vector<std::uint8_t> Finish();

  // Coefficients: component c's quantisation table, in natural order.
  std::array<std::uint16_t, 64> QuantTable(int component) const;
  // Coefficients: codes the image, asking `blockRow(c, row)` on this thread, in coding order,
  // for block row `row` of component c: its blocks' 64 coefficients each, natural order,
  // quantised by QuantTable(c), to stay valid until a row of a later MCU row is asked for
  // (rows of one MCU row are asked for together). Returns the complete file, told to the
  // watch as it is made; whatever `blockRow` or the watch raises is raised here.
  using BlockRowSource = std::function<const std::int16_t*(int component, int row)>;
  std::vector<std::uint8_t> FinishFrom(const BlockRowSource& blockRow);

  // Named here for the library's callbacks in the source; defined there only.
  struct State;

 private:
  std::unique_ptr<State> m_state;
};

}  // namespace imaging
