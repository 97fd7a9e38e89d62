#include "colorizer/jpeg_recolor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "imaging/jpeg_reader.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

// Rows handed from stage to stage at a time: a few MCU rows, small enough to stay in cache.
constexpr int kBandRows = 32;
// Bands the decoder may run ahead of recolouring, in a ring of its own that stays in cache;
// recolouring copies them into the image, so the first touch of its fresh pages is not the
// decoder's to pay.
constexpr int kRingBands = 4;
// Below this the threads cost more than they save.
constexpr std::uint64_t kPipelinePixels = 100'000;

int ComponentsOf(const imaging::JpegInfo& info) { return info.colorSpace == imaging::JpegColorSpace::Grey ? 1 : 3; }

std::size_t RowBytes(const imaging::JpegInfo& info) {
  return static_cast<std::size_t>(info.width) * static_cast<std::size_t>(ComponentsOf(info));
}

bool Threaded(const imaging::JpegInfo& info) {
  return static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.height) >= kPipelinePixels &&
         std::thread::hardware_concurrency() > 1;
}

// The rows one stage has finished, which the stages after it wait on. A failure anywhere sets
// every stage's to kFailed, so no stage waits for ever.
class Progress {
 public:
  static constexpr int kFailed = -1;
  // Once failed it stays so.
  void Reach(int rows) {
    int now = m_rows.load(std::memory_order_relaxed);
    while (now != kFailed && !m_rows.compare_exchange_weak(now, rows, std::memory_order_release)) {
    }
    m_rows.notify_all();
  }
  // Waits until more than `rows` rows are done or a stage failed; returns the rows done or kFailed.
  int WaitBeyond(int rows) const {
    int done = m_rows.load(std::memory_order_acquire);
    while (done != kFailed && done <= rows) {
      m_rows.wait(done, std::memory_order_acquire);
      done = m_rows.load(std::memory_order_acquire);
    }
    return done;
  }

 private:
  std::atomic<int> m_rows{0};
};

// Stages over an image's rows, each on a thread of its own but the last, which runs on the
// caller's. Stage i takes (row, rows) once stage i-1 has done them; the first stage instead
// says how many rows it readied from `row` on (0 when it saw a failure while waiting for room).
// The first failure stops all of them and is raised here once all are joined.
class Stages {
 public:
  explicit Stages(std::size_t count) : m_done(count) {}

  Progress& DoneBy(std::size_t stage) { return m_done[stage]; }

  template <class First, class... Rest>
  void Run(int height, First first, Rest... rest) {
    {
      std::jthread firstThread([&] { Guard([&] { RunFirst(height, first); }); });
      RunRest<1>(height, rest...);
    }
    if (m_failure) std::rethrow_exception(m_failure);
  }

 private:
  template <class F>
  void Guard(F body) {
    try {
      body();
    } catch (...) {
      std::lock_guard lock(m_mutex);
      if (!m_failure) m_failure = std::current_exception();
      m_stopped = true;
      for (Progress& progress : m_done) progress.Reach(Progress::kFailed);
    }
  }

  template <class First>
  void RunFirst(int height, First& first) {
    for (int row = 0; row < height && !m_stopped.load(std::memory_order_relaxed);) {
      row += first(row);
      m_done[0].Reach(row);
    }
  }

  template <class Stage>
  void RunFollower(std::size_t stage, int height, Stage& take) {
    for (int row = 0; row < height;) {
      const int ready = m_done[stage - 1].WaitBeyond(row);
      if (ready == Progress::kFailed || m_stopped.load(std::memory_order_relaxed)) return;
      const int rows = std::min(kBandRows, ready - row);
      take(row, rows);
      row += rows;
      m_done[stage].Reach(row);
    }
  }

  template <std::size_t Stage, class Next, class... Rest>
  void RunRest(int height, Next& next, Rest&... rest) {
    if constexpr (sizeof...(Rest) == 0) {
      Guard([&] { RunFollower(Stage, height, next); });
      m_stopped = true;
    } else {
      std::jthread thread([&] { Guard([&] { RunFollower(Stage, height, next); }); });
      RunRest<Stage + 1>(height, rest...);
    }
  }

  std::vector<Progress> m_done;
  std::atomic<bool> m_stopped{false};
  std::mutex m_mutex;
  std::exception_ptr m_failure;
};

std::span<std::uint8_t> Rows(JpegPixels& pixels, int row, int rows) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  return std::span<std::uint8_t>(pixels.samples)
      .subspan(static_cast<std::size_t>(row) * rowBytes, static_cast<std::size_t>(rows) * rowBytes);
}

int DecodeInto(imaging::JpegReader& reader, std::span<std::uint8_t> out, std::size_t rowBytes, int rows) {
  const int got = reader.ReadRows(out, rowBytes, rows);
  if (got == 0) throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
  return got;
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

// The decoder runs ahead into its ring; recolouring copies each band into the image and
// recolours it there; the encoder follows.
std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      JpegPixels& pixels) {
  imaging::JpegReader reader(file);
  pixels.info = reader.Info();
  pixels.samples = {};
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int height = pixels.info.height;
  pixels.samples.resize(rowBytes * static_cast<std::size_t>(height));
  const int components = ComponentsOf(pixels.info);
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality));
  const auto encode = [&](int row, int rows) { writer.WriteRows(Rows(pixels, row, rows), rowBytes, rows); };
  if (!Threaded(pixels.info)) {
    for (int row = 0; row < height;) {
      const int rows = DecodeInto(reader, Rows(pixels, row, std::min(kBandRows, height - row)), rowBytes, kBandRows);
      transform.Apply(Rows(pixels, row, rows), components);
      encode(row, rows);
      row += rows;
    }
    return writer.Finish();
  }

  constexpr int kRingRows = kRingBands * kBandRows;
  std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> ring(rowBytes * kRingRows);
  const auto ringRows = [&](int row, int rows) {
    return std::span<std::uint8_t>(ring).subspan(static_cast<std::size_t>(row % kRingRows) * rowBytes,
                                                 static_cast<std::size_t>(rows) * rowBytes);
  };
  Stages stages(3);
  stages.Run(
      height,
      [&](int row) {
        // A band starts at a multiple of kBandRows, so it never wraps round the ring; it waits
        // for recolouring to have taken what lay there.
        const int rows = std::min(kBandRows, height - row);
        if (row >= kRingRows && stages.DoneBy(1).WaitBeyond(row - kRingRows + rows - 1) == Progress::kFailed) return 0;
        return DecodeInto(reader, ringRows(row, rows), rowBytes, rows);
      },
      [&](int row, int rows) {
        const std::span<std::uint8_t> target = Rows(pixels, row, rows);
        std::memcpy(target.data(), ringRows(row, rows).data(), target.size());
        transform.Apply(target, components);
      },
      encode);
  return writer.Finish();
}

// Recolouring runs ahead; the encoder follows it band by band.
std::vector<std::uint8_t> RecolorJpeg(JpegPixels& pixels, const ColorTransform& transform, int quality) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int components = ComponentsOf(pixels.info);
  const int height = pixels.info.height;
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality));
  const auto recolour = [&](int row) {
    const int rows = std::min(kBandRows, height - row);
    transform.Apply(Rows(pixels, row, rows), components);
    return rows;
  };
  const auto encode = [&](int row, int rows) { writer.WriteRows(Rows(pixels, row, rows), rowBytes, rows); };
  if (!Threaded(pixels.info)) {
    for (int row = 0; row < height;) {
      const int rows = recolour(row);
      encode(row, rows);
      row += rows;
    }
  } else {
    Stages(2).Run(height, recolour, encode);
  }
  return writer.Finish();
}

}  // namespace colorizer
