#include "colorizer/jpeg_recolor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>

#include "imaging/jpeg_reader.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

// Rows handed from stage to stage at a time: a few MCU rows, small enough to stay in cache.
constexpr int kBandRows = 32;
// Below this a second thread costs more than it saves.
constexpr std::uint64_t kPipelinePixels = 100'000;

int ComponentsOf(const imaging::JpegInfo& info) { return info.colorSpace == imaging::JpegColorSpace::Grey ? 1 : 3; }

std::size_t RowBytes(const imaging::JpegInfo& info) {
  return static_cast<std::size_t>(info.width) * static_cast<std::size_t>(ComponentsOf(info));
}

// Two stages over the rows of an image: `produce(row)` readies some rows from `row` on and
// says how many; `consume(row, rows)` takes ready rows in order. For a large image the
// producer runs ahead on a thread of its own; the two never touch the same rows at once.
// A failure of either stage stops both and is raised here.
template <class Produce, class Consume>
void RunStages(const imaging::JpegInfo& info, Produce produce, Consume consume) {
  const int height = info.height;
  const bool threaded =
      static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(height) >= kPipelinePixels &&
      std::thread::hardware_concurrency() > 1;
  if (!threaded) {
    for (int row = 0; row < height;) {
      const int rows = produce(row);
      consume(row, rows);
      row += rows;
    }
    return;
  }

  constexpr int kFailed = -1;
  std::atomic<int> rowsReady{0};
  std::atomic<bool> stop{false};
  std::exception_ptr producerFailure;
  {
    std::jthread producer([&] {
      try {
        for (int row = 0; row < height && !stop.load(std::memory_order_relaxed);) {
          row += produce(row);
          rowsReady.store(row, std::memory_order_release);
          rowsReady.notify_one();
        }
      } catch (...) {
        producerFailure = std::current_exception();
        rowsReady.store(kFailed, std::memory_order_release);
        rowsReady.notify_one();
      }
    });
    try {
      for (int row = 0; row < height;) {
        int ready = rowsReady.load(std::memory_order_acquire);
        while (ready != kFailed && ready <= row) {
          rowsReady.wait(ready, std::memory_order_acquire);
          ready = rowsReady.load(std::memory_order_acquire);
        }
        if (ready == kFailed) break;
        const int rows = std::min(kBandRows, ready - row);
        consume(row, rows);
        row += rows;
      }
    } catch (...) {
      stop = true;
      throw;  // the producer stops at its next band and is joined on the way out
    }
  }
  if (producerFailure) std::rethrow_exception(producerFailure);
}

std::span<std::uint8_t> Rows(JpegPixels& pixels, int row, int rows) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  return std::span<std::uint8_t>(pixels.samples)
      .subspan(static_cast<std::size_t>(row) * rowBytes, static_cast<std::size_t>(rows) * rowBytes);
}

}  // namespace

imaging::JpegWriteSettings JpegWriteSettingsFor(const imaging::JpegInfo& info, int quality) {
  imaging::JpegWriteSettings settings;
  settings.width = info.width;
  settings.height = info.height;
  settings.colorSpace = info.colorSpace;
  settings.sampling = info.sampling;
  settings.quality = quality;
  settings.markers = info.markers;
  return settings;
}

// The decoder runs ahead; recolouring and encoding follow it band by band.
std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      JpegPixels& pixels) {
  imaging::JpegReader reader(file);
  pixels.info = reader.Info();
  pixels.samples = {};
  pixels.samples.resize(RowBytes(pixels.info) * static_cast<std::size_t>(pixels.info.height));
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int components = ComponentsOf(pixels.info);
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality));
  RunStages(
      pixels.info,
      [&](int row) {
        const int got = reader.ReadRows(Rows(pixels, row, pixels.info.height - row), rowBytes, kBandRows);
        if (got == 0) throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
        return got;
      },
      [&](int row, int rows) {
        transform.Apply(Rows(pixels, row, rows), components);
        writer.WriteRows(Rows(pixels, row, rows), rowBytes, rows);
      });
  return writer.Finish();
}

// Recolouring runs ahead; the encoder follows it band by band.
std::vector<std::uint8_t> RecolorJpeg(JpegPixels& pixels, const ColorTransform& transform, int quality) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int components = ComponentsOf(pixels.info);
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality));
  RunStages(
      pixels.info,
      [&](int row) {
        const int rows = std::min(kBandRows, pixels.info.height - row);
        transform.Apply(Rows(pixels, row, rows), components);
        return rows;
      },
      [&](int row, int rows) { writer.WriteRows(Rows(pixels, row, rows), rowBytes, rows); });
  return writer.Finish();
}

}  // namespace colorizer
