#include "colorizer/jpeg_recolor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>

#include "imaging/jpeg_reader.h"
#include "imaging/jpeg_writer.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

// Rows handed from stage to stage at a time: a few MCU rows, small enough to stay in cache.
constexpr int kBandRows = 32;
// Below this a second thread costs more than it saves.
constexpr std::uint64_t kPipelinePixels = 1'000'000;

int ComponentsOf(const imaging::JpegInfo& info) { return info.colorSpace == imaging::JpegColorSpace::Grey ? 1 : 3; }

std::size_t RowBytes(const imaging::JpegInfo& info) {
  return static_cast<std::size_t>(info.width) * static_cast<std::size_t>(ComponentsOf(info));
}

imaging::JpegWriteSettings WriteSettingsFor(const imaging::JpegInfo& info, int quality) {
  imaging::JpegWriteSettings settings;
  settings.width = info.width;
  settings.height = info.height;
  settings.colorSpace = info.colorSpace;
  settings.sampling = info.sampling;
  settings.quality = quality;
  settings.markers = info.markers;
  return settings;
}

// Recolours and encodes the rows [0, height) of `pixels`, waiting before each band until
// `rowsReady` allows it; a negative `rowsReady` means the producer failed.
std::vector<std::uint8_t> RecolorAndEncode(JpegPixels& pixels, const ColorTransform& transform, int quality,
                                           const std::atomic<int>* rowsReady) {
  const imaging::JpegInfo& info = pixels.info;
  const std::size_t rowBytes = RowBytes(info);
  const int components = ComponentsOf(info);
  imaging::JpegWriter writer(WriteSettingsFor(info, quality));
  for (int row = 0; row < info.height;) {
    int available = info.height;
    if (rowsReady) {
      int ready = rowsReady->load(std::memory_order_acquire);
      while (ready >= 0 && ready <= row) {
        rowsReady->wait(ready, std::memory_order_acquire);
        ready = rowsReady->load(std::memory_order_acquire);
      }
      if (ready < 0) return {};
      available = ready;
    }
    const int rows = std::min(kBandRows, available - row);
    const std::span<std::uint8_t> band(pixels.samples.data() + static_cast<std::size_t>(row) * rowBytes,
                                       static_cast<std::size_t>(rows) * rowBytes);
    transform.Apply(band, components);
    writer.WriteRows(band, rowBytes, rows);
    row += rows;
  }
  return writer.Finish();
}

// Decodes all rows into `pixels`, publishing progress in `rowsReady` when given.
void DecodeRows(imaging::JpegReader& reader, JpegPixels& pixels, std::atomic<int>* rowsReady,
                const std::atomic<bool>* stop) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  int row = 0;
  while (row < pixels.info.height) {
    if (stop && stop->load(std::memory_order_relaxed)) return;
    const std::span<std::uint8_t> rest(pixels.samples.data() + static_cast<std::size_t>(row) * rowBytes,
                                       pixels.samples.size() - static_cast<std::size_t>(row) * rowBytes);
    const int got = reader.ReadRows(rest, rowBytes, kBandRows);
    if (got == 0) throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
    row += got;
    if (rowsReady) {
      rowsReady->store(row, std::memory_order_release);
      rowsReady->notify_one();
    }
  }
}

}  // namespace

std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      JpegPixels& pixels) {
  imaging::JpegReader reader(file);
  pixels.info = reader.Info();
  pixels.samples.clear();
  pixels.samples.shrink_to_fit();
  pixels.samples.resize(RowBytes(pixels.info) * static_cast<std::size_t>(pixels.info.height));

  const std::uint64_t pixelCount = static_cast<std::uint64_t>(pixels.info.width) * pixels.info.height;
  if (pixelCount < kPipelinePixels || std::thread::hardware_concurrency() < 2) {
    DecodeRows(reader, pixels, nullptr, nullptr);
    return RecolorAndEncode(pixels, transform, quality, nullptr);
  }

  // The decoder fills bands ahead on its own thread while this one recolours and encodes
  // those already there; the two never touch the same rows at the same time.
  std::atomic<int> rowsReady{0};
  std::atomic<bool> stop{false};
  std::exception_ptr decodeFailure;
  std::vector<std::uint8_t> result;
  {
    std::jthread decoder([&] {
      try {
        DecodeRows(reader, pixels, &rowsReady, &stop);
      } catch (...) {
        decodeFailure = std::current_exception();
        rowsReady.store(-1, std::memory_order_release);
        rowsReady.notify_one();
      }
    });
    try {
      result = RecolorAndEncode(pixels, transform, quality, &rowsReady);
    } catch (...) {
      stop = true;
      throw;  // the decoder stops at its next band and is joined on the way out
    }
  }
  if (decodeFailure) std::rethrow_exception(decodeFailure);
  return result;
}

std::vector<std::uint8_t> RecolorJpeg(JpegPixels& pixels, const ColorTransform& transform, int quality) {
  return RecolorAndEncode(pixels, transform, quality, nullptr);
}

}  // namespace colorizer
