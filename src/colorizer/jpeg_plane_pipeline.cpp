#include "colorizer/jpeg_plane_pipeline.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <span>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "colorizer/band_states.h"
#include "colorizer/pipeline_cpus.h"
#include "imaging/jpeg_dct.h"
#include "imaging/jpeg_writer.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

constexpr int kBandRows = 16;
// Converting, recolouring and transforming a band costs several times what decoding it costs.
constexpr int kMostWorkers = 4;
// Bands each ring holds: one for every worker and two more, so that the decoder can run ahead
// and a worker need not wait for the coder to finish the band its slot held; few enough to
// stay in cache.
constexpr int kRingBands = kMostWorkers + 2;
// Pauses (about 450 us) a wait for the slowest stage spends before it sleeps: more than a noisy
// photo's band mostly takes to decode.
constexpr int kSpins = 20000;

// How far a band has come; taken: its worker has it decoded, with the context it reads.
constexpr int kDecoded = 1, kTaken = 2, kConverted = 3, kReady = 4, kCoded = 5;

// Where the caller's coding stops when another stage failed; that stage's error is raised.
struct Stopped {};

// Bands of a layout's planes, each plane's rows one after another.
template <class T>
class BandRing {
 public:
  // Lays the planes of a slot end to end. For 16 rows, a plane 32 samples wide at ratio 1 takes
  // 512 values, and two planes 16 wide at vertical ratio 2 take 128 each, giving offsets 0, 512
  // and 640 and a slot of 768.
  BandRing(const imaging::JpegPlaneLayout& layout, int slots, int rowsPerBand,
           std::size_t (*rowSize)(const imaging::JpegPlane&), int (*rowsOf)(const imaging::JpegPlane&, int))
      : m_slots(slots) {
    std::size_t offset = 0;
    for (const imaging::JpegPlane& plane : layout.planes) {
      m_offsets.push_back(offset);
      m_rowSizes.push_back(rowSize(plane));
      offset += rowSize(plane) * static_cast<std::size_t>(rowsOf(plane, rowsPerBand));
    }
    m_slotSize = offset;
    m_values.resize(m_slotSize * static_cast<std::size_t>(slots));
  }
  // Band 7 in a ring of 6 shares slot 1 with band 1. Nothing here guards that; the stages must
  // wait until the older band is done with.
  T* Plane(int band, int component) {
    return m_values.data() + static_cast<std::size_t>(band % m_slots) * m_slotSize +
           m_offsets[static_cast<std::size_t>(component)];
  }
  T* Row(int band, int component, int row) {
    return Plane(band, component) + static_cast<std::size_t>(row) * m_rowSizes[static_cast<std::size_t>(component)];
  }

 private:
  int m_slots;
  std::size_t m_slotSize = 0;
  std::vector<std::size_t> m_offsets, m_rowSizes;
  std::vector<T, UninitialisedAllocator<T>> m_values;
};

std::size_t SampleRow(const imaging::JpegPlane& plane) { return static_cast<std::size_t>(plane.PaddedWidth()); }
// Rows of the decoder's ring start on 16 bytes, for streaming stores.
std::size_t StreamedRow(const imaging::JpegPlane& plane) { return (SampleRow(plane) + 15) / 16 * 16; }

// The decoder writes each MCU row into rows of its own, which stay in its cache, and passes
// them on with streaming stores: storing into lines a worker's cache still holds from the
// slot's last band stalls the decoder on each (about twice its time, worse when the
// threads' processors share no cache). `to` starts on 16 bytes. Fence() before the rows are
// handed on, since these stores are ordered by no atomic.
void Stream(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes) {
#if defined(__x86_64__)
  std::size_t done = 0;
  for (; done + 16 <= bytes; done += 16)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + done),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + done)));
  std::memcpy(to + done, from + done, bytes - done);
#else
  std::memcpy(to, from, bytes);
#endif
}
void Fence() {
#if defined(__x86_64__)
  _mm_sfence();
#endif
}
std::size_t BlockRow(const imaging::JpegPlane& plane) {
  return static_cast<std::size_t>(plane.blocksWide) * imaging::kJpegBlockValues;
}
int PlaneRows(const imaging::JpegPlane& plane, int imageRows) { return imageRows / plane.verticalRatio; }
int BlockRows(const imaging::JpegPlane& plane, int imageRows) {
  return imageRows / plane.verticalRatio / imaging::kJpegBlockSize;
}

// The workers, and how long a wait for the slowest stage spins: the next band's worker's on
// the decoder, or, with no decoder, a worker's on the coder for its ring slot. It spins only
// where a processor is free for every thread, the decoder's, the coder's and two workers' at
// least (a spinner without one holds up the very thread it waits for, or the one after; one
// worker leaves a smooth photo behind), and then with a worker for each free processor left.
// Otherwise every wait sleeps at once, with a worker for each processor the process may use:
// more would only take turns.
struct Crew {
  int workers;
  int spins;
};
Crew CrewFor(bool decoding, int bands) {
  const int others = decoding ? 2 : 1;
  if (const int free = FreeCpus(); free >= others + 2)
    return {std::min({kMostWorkers, free - others, bands}), kSpins};
  return {std::min({kMostWorkers, AllowedCpus(), bands}), 0};
}

}  // namespace

std::vector<std::uint8_t> RecolorJpegPlanes(imaging::JpegReader* reader, const imaging::JpegInfo& info,
                                            const imaging::JpegPlaneLayout& layout, std::span<std::uint8_t> image,
                                            const ColorTransform& transform, int quality,
                                            const imaging::OutputWatch& watch) {
  const int components = static_cast<int>(layout.planes.size());
  const int height = layout.height;
  const std::size_t rowBytes = static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(components);
  const int bands = (height + kBandRows - 1) / kBandRows;
  const auto rowsOf = [&](int band) { return std::min(kBandRows, height - band * kBandRows); };
  const bool needsContext = std::any_of(layout.planes.begin(), layout.planes.end(),
                                        [](const imaging::JpegPlane& plane) { return plane.verticalRatio > 1; });

  imaging::JpegWriter writer(JpegWriteSettingsFor(info, quality), watch, imaging::JpegWriterInput::Coefficients);
  std::vector<imaging::JpegDivisors> divisors;
  for (int c = 0; c < components; ++c) divisors.push_back(imaging::DivisorsFor(writer.QuantTable(c)));

  BandRing<std::uint8_t> decoded(layout, reader ? kRingBands : 1, kBandRows, StreamedRow, PlaneRows);
  BandRing<std::int16_t> coefficients(layout, kRingBands, kBandRows, BlockRow, BlockRows);
  const Crew crew = CrewFor(reader != nullptr, bands);
  BandStates states(bands, reader ? BandStates::kWaiting : kConverted);
  StageGuard guard(states);

  const auto decodePlanes = [&] {
    const int mcuRowsPerBand = kBandRows / layout.mcuRows;
    BandRing<std::uint8_t> mcuRow(layout, 1, layout.mcuRows, SampleRow, PlaneRows);
    std::vector<std::uint8_t*> pointers[4];
    std::uint8_t** rows[4] = {};
    for (int c = 0; c < components; ++c) {
      for (int r = 0; r < PlaneRows(layout.planes[static_cast<std::size_t>(c)], layout.mcuRows); ++r)
        pointers[c].push_back(mcuRow.Row(0, c, r));
      rows[c] = pointers[c].data();
    }
    for (int band = 0; band < bands; ++band) {
      // The slot's last band is read by its own worker and, for context, by its neighbours'.
      for (int user = band - kRingBands - 1; user <= band - kRingBands + 1; ++user)
        if (user >= 0 && !states.WaitFor(user, kConverted)) return;
      for (int m = 0; m < mcuRowsPerBand && m * layout.mcuRows < rowsOf(band); ++m) {
        if (reader->ReadPlaneRows(rows) == 0)
          throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
        for (int c = 0; c < components; ++c) {
          const imaging::JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
          const int planeRows = PlaneRows(plane, layout.mcuRows);
          for (int r = 0; r < planeRows; ++r)
            Stream(decoded.Row(band, c, m * planeRows + r), rows[c][r], SampleRow(plane));
        }
      }
      Fence();
      states.Set(band, kDecoded);
    }
  };

  // Workers take the next band as they come free, so that one that the system holds up
  // holds up one band only.
  std::atomic<int> nextBand{0};
  const auto work = [&] {
    std::vector<std::uint8_t> scratch;
    std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> ownBand(image.empty() ? kBandRows * rowBytes : 0);
    BandRing<std::uint8_t> planes(layout, 1, kBandRows, SampleRow, PlaneRows);
    std::vector<std::uint8_t*> planeStarts;
    for (int c = 0; c < components; ++c) planeStarts.push_back(planes.Plane(0, c));
    for (int band = nextBand++; band < bands; band = nextBand++) {
      const int rows = rowsOf(band);
      std::uint8_t* rowsAt =
          image.empty() ? ownBand.data() : image.data() + static_cast<std::size_t>(band * kBandRows) * rowBytes;
      if (reader) {
        // Only the worker of the next band waits for the decoder, spinning where it may, the
        // others each asleep for the worker before: the decoder then mostly wakes nobody, and a
        // worker that went to sleep is woken by another. A band decoded already is taken at
        // once. No other wait on this path spins: the stage waited for is off the decoder's
        // path, and its spinner would take the processor of one that is not.
        if (band > 0 && !states.Reached(band, kDecoded) && !states.WaitFor(band - 1, kTaken)) return;
        if (!states.WaitFor(band, kDecoded, crew.spins)) return;
        if (needsContext && band + 1 < bands && !states.WaitFor(band + 1, kDecoded, crew.spins)) return;
        states.Set(band, kTaken);
        imaging::JpegPlaneBand context;
        std::vector<const std::uint8_t*> rowPointers[4];
        for (int c = 0; c < components; ++c) {
          const imaging::JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
          const int planeRows = PlaneRows(plane, kBandRows);
          for (int r = 0; r < planeRows; ++r) rowPointers[c].push_back(decoded.Row(band, c, r));
          context.rows[c] = rowPointers[c].data();
          if (band > 0) context.above[c] = decoded.Row(band - 1, c, planeRows - 1);
          if (band + 1 < bands) context.below[c] = decoded.Row(band + 1, c, 0);
        }
        imaging::PlanesToPixels(layout, context, band * kBandRows, rows, rowsAt, rowBytes);
        states.Set(band, kConverted);
      }
      transform.Apply(std::span<std::uint8_t>(rowsAt, static_cast<std::size_t>(rows) * rowBytes), components);
      if (band >= kRingBands && !states.WaitFor(band - kRingBands, kCoded, reader ? 0 : crew.spins)) return;
      imaging::PixelsToPlanes(layout, rowsAt, rowBytes, rows, planeStarts.data(), scratch);
      for (int c = 0; c < components; ++c) {
        const imaging::JpegPlane& plane = layout.planes[static_cast<std::size_t>(c)];
        const int blockRows = BlockRows(plane, kBandRows);
        for (int r = 0; r < blockRows && band * blockRows + r < plane.blocksHigh; ++r)
          imaging::ForwardDctRow(planes.Row(0, c, r * imaging::kJpegBlockSize), SampleRow(plane), plane.blocksWide,
                                 divisors[static_cast<std::size_t>(c)], coefficients.Row(band, c, r));
      }
      states.Set(band, kReady);
    }
  };

  std::vector<std::uint8_t> result;
  {
    std::vector<std::jthread> threads;
    if (reader) threads.emplace_back([&] { guard.Run(decodePlanes); });
    for (int worker = 0; worker < crew.workers; ++worker) threads.emplace_back([&] { guard.Run(work); });
    guard.Run([&] {
      int coding = 0;
      result = writer.FinishFrom([&](int c, int row) -> const std::int16_t* {
        const int band = row / BlockRows(layout.planes[static_cast<std::size_t>(c)], kBandRows);
        for (; coding < band; ++coding) states.Set(coding, kCoded);
        if (!states.WaitFor(band, kReady)) throw Stopped{};
        return coefficients.Row(band, c, row % BlockRows(layout.planes[static_cast<std::size_t>(c)], kBandRows));
      });
      for (; coding < bands; ++coding) states.Set(coding, kCoded);
    });
  }
  guard.RaiseFirst();
  return result;
}

}  // namespace colorizer
