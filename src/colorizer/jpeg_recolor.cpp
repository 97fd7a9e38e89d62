#include "colorizer/jpeg_recolor.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>

#include "colorizer/band_states.h"
#include "colorizer/jpeg_plane_pipeline.h"
#include "colorizer/pipeline_cpus.h"
#include "imaging/jpeg_reader.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

// Rows handed from stage to stage at a time: an MCU row or two, small enough to stay in cache.
constexpr int kBandRows = 16;
// Bands the decoder may run ahead of recolouring, in a ring of its own that stays in cache;
// recolouring copies them into the image, so the first touch of its fresh pages is not the
// decoder's to pay.
constexpr int kRingBands = 8;
// Recolouring, with that first touch, costs about as much as decoding: two threads share it.
constexpr int kRecolourThreads = 2;
// Below this the threads cost more than they save.
constexpr std::uint64_t kPipelinePixels = 100'000;

int ComponentsOf(const imaging::JpegInfo& info) { return info.colorSpace == imaging::JpegColorSpace::Grey ? 1 : 3; }

std::size_t RowBytes(const imaging::JpegInfo& info) {
  return static_cast<std::size_t>(info.width) * static_cast<std::size_t>(ComponentsOf(info));
}

// The planes' pipeline is taken for a large image even on one processor, its threads taking
// turns: its steps beat the library's rows by a third there. The rows' one only shares out
// the recolouring, which needs a second processor to pay.
bool Large(const imaging::JpegInfo& info) {
  return static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.height) >= kPipelinePixels;
}
bool Threaded(const imaging::JpegInfo& info) { return Large(info) && AllowedCpus() > 1; }

// How far a band has come in this pipeline.
constexpr int kDecoded = 1, kRecoloured = 2;

// Bands of kBandRows rows pass `decode(band)` (when there is one) on a thread of its own,
// `recolour(band)` on kRecolourThreads threads taking turns, and `encode(band)` in order on the
// caller's. The decoder waits for recolouring to have taken band b before it readies band
// b + kRingBands. The first failure stops all of them and is raised here once all are joined.
// Every wait sleeps at once: the others mostly wait on the coder, the slowest, and spinning
// only held it up, even with processors to spare (a 12 MP 4:1:1 photo: 42 ms spinning, 30
// asleep).
template <class Decode, class Recolour, class Encode>
void RunBands(int height, Decode* decode, Recolour recolour, Encode encode) {
  const int bands = (height + kBandRows - 1) / kBandRows;
  BandStates states(bands, decode ? BandStates::kWaiting : kDecoded);
  StageGuard guard(states);
  {
    std::vector<std::jthread> threads;
    if (decode)
      threads.emplace_back([&] {
        guard.Run([&] {
          for (int band = 0; band < bands; ++band) {
            if (band >= kRingBands && !states.WaitFor(band - kRingBands, kRecoloured)) return;
            (*decode)(band);
            states.Set(band, kDecoded);
          }
        });
      });
    for (int first = 0; first < kRecolourThreads; ++first)
      threads.emplace_back([&, first] {
        guard.Run([&] {
          for (int band = first; band < bands; band += kRecolourThreads) {
            if (!states.WaitFor(band, kDecoded)) return;
            recolour(band);
            states.Set(band, kRecoloured);
          }
        });
      });
    guard.Run([&] {
      for (int band = 0; band < bands; ++band) {
        if (!states.WaitFor(band, kRecoloured)) return;
        encode(band);
      }
    });
  }
  guard.RaiseFirst();
}

std::span<std::uint8_t> Rows(JpegPixels& pixels, int row, int rows) {
  const std::size_t rowBytes = RowBytes(pixels.info);
  return std::span<std::uint8_t>(pixels.samples)
      .subspan(static_cast<std::size_t>(row) * rowBytes, static_cast<std::size_t>(rows) * rowBytes);
}

// All `rows` or an error: a band left short would be encoded from memory never written.
void DecodeInto(imaging::JpegReader& reader, std::span<std::uint8_t> out, std::size_t rowBytes, int rows) {
  if (reader.ReadRows(out, rowBytes, rows) != rows)
    throw win::VbError(win::vbErrInvalidPicture, "Invalid JPEG file: image data ends early");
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
namespace {

// The decoder runs ahead into its ring; recolouring copies each band into the image and
// recolours it there; the encoder follows. Without `kept`, the planes' pipeline holds bands
// only; the row interface's still holds the image, in a buffer of its own.
std::vector<std::uint8_t> RecolorJpegFrom(imaging::JpegReader& reader, const ColorTransform& transform, int quality,
                                          JpegPixels* kept, const imaging::OutputWatch& watch) {
  JpegPixels unkept;
  JpegPixels& pixels = kept ? *kept : unkept;
  pixels.info = reader.Info();
  pixels.samples = {};
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int height = pixels.info.height;
  if (Large(pixels.info) && reader.PlaneLayout()) {
    if (kept) pixels.samples.resize(rowBytes * static_cast<std::size_t>(height));
    return RecolorJpegPlanes(&reader, pixels.info, *reader.PlaneLayout(), pixels.samples, transform, quality, watch);
  }
  pixels.samples.resize(rowBytes * static_cast<std::size_t>(height));
  const int components = ComponentsOf(pixels.info);
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality), watch);
  const auto rowsOf = [&](int band) { return std::min(kBandRows, height - band * kBandRows); };
  const auto bandOf = [&](int band) { return Rows(pixels, band * kBandRows, rowsOf(band)); };
  const auto encode = [&](int band) { writer.WriteRows(bandOf(band), rowBytes, rowsOf(band)); };
  if (!Threaded(pixels.info)) {
    for (int band = 0; band * kBandRows < height; ++band) {
      DecodeInto(reader, bandOf(band), rowBytes, rowsOf(band));
      transform.Apply(bandOf(band), components);
      encode(band);
    }
    return writer.Finish();
  }

  std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> ring(rowBytes * kRingBands * kBandRows);
  const auto ringOf = [&](int band) {
    return std::span<std::uint8_t>(ring).subspan(static_cast<std::size_t>(band % kRingBands) * kBandRows * rowBytes,
                                                 static_cast<std::size_t>(rowsOf(band)) * rowBytes);
  };
  const auto decode = [&](int band) { DecodeInto(reader, ringOf(band), rowBytes, rowsOf(band)); };
  RunBands(
      height, &decode,
      [&](int band) {
        const std::span<std::uint8_t> target = bandOf(band);
        std::memcpy(target.data(), ringOf(band).data(), target.size());
        transform.Apply(target, components);
      },
      encode);
  return writer.Finish();
}

// The coder tells its watch the bytes of each MCU row, and a watch may write every piece it
// is told with a system call of its own: the pieces are gathered to kWatchPiece bytes first.
constexpr std::size_t kWatchPiece = 64 * 1024;

template <class Recolour>
std::vector<std::uint8_t> TellingInPieces(const imaging::OutputWatch& watch, Recolour recolour) {
  if (!watch) return recolour(watch);
  std::vector<std::uint8_t> piece;
  std::vector<std::uint8_t> result = recolour([&](std::span<const std::uint8_t> bytes) {
    piece.insert(piece.end(), bytes.begin(), bytes.end());
    if (piece.size() < kWatchPiece) return;
    watch(piece);
    piece.clear();
  });
  if (!piece.empty()) watch(piece);
  return result;
}

}  // namespace

std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      JpegPixels& pixels, const imaging::OutputWatch& watch) {
  imaging::JpegReader reader(file);
  return TellingInPieces(watch, [&](const imaging::OutputWatch& pieces) {
    return RecolorJpegFrom(reader, transform, quality, &pixels, pieces);
  });
}

std::vector<std::uint8_t> RecolorJpeg(std::span<const std::uint8_t> file, const ColorTransform& transform, int quality,
                                      const imaging::OutputWatch& watch) {
  imaging::JpegReader reader(file);
  return TellingInPieces(watch, [&](const imaging::OutputWatch& pieces) {
    return RecolorJpegFrom(reader, transform, quality, nullptr, pieces);
  });
}

std::vector<std::uint8_t> RecolorJpeg(imaging::JpegByteSource& source, const ColorTransform& transform, int quality,
                                      JpegPixels* kept, const imaging::OutputWatch& watch) {
  imaging::JpegReader reader(source);
  return TellingInPieces(watch, [&](const imaging::OutputWatch& pieces) {
    return RecolorJpegFrom(reader, transform, quality, kept, pieces);
  });
}

namespace {

// Recolouring runs ahead; the encoder follows it band by band.
std::vector<std::uint8_t> RecolorPixels(JpegPixels& pixels, const ColorTransform& transform, int quality,
                                        const imaging::OutputWatch& watch) {
  if (Large(pixels.info)) {
    const imaging::JpegInfo& info = pixels.info;
    if (const auto layout = imaging::PlaneLayoutOf(info.width, info.height, info.colorSpace, info.sampling))
      return RecolorJpegPlanes(nullptr, info, *layout, pixels.samples, transform, quality, watch);
  }
  const std::size_t rowBytes = RowBytes(pixels.info);
  const int components = ComponentsOf(pixels.info);
  const int height = pixels.info.height;
  imaging::JpegWriter writer(JpegWriteSettingsFor(pixels.info, quality), watch);
  const auto rowsOf = [&](int band) { return std::min(kBandRows, height - band * kBandRows); };
  const auto bandOf = [&](int band) { return Rows(pixels, band * kBandRows, rowsOf(band)); };
  const auto recolour = [&](int band) { transform.Apply(bandOf(band), components); };
  const auto encode = [&](int band) { writer.WriteRows(bandOf(band), rowBytes, rowsOf(band)); };
  if (!Threaded(pixels.info)) {
    for (int band = 0; band * kBandRows < height; ++band) {
      recolour(band);
      encode(band);
    }
  } else {
    RunBands(height, static_cast<decltype(recolour)*>(nullptr), recolour, encode);
  }
  return writer.Finish();
}

}  // namespace

std::vector<std::uint8_t> RecolorJpeg(JpegPixels& pixels, const ColorTransform& transform, int quality,
                                      const imaging::OutputWatch& watch) {
  return TellingInPieces(watch, [&](const imaging::OutputWatch& pieces) {
    return RecolorPixels(pixels, transform, quality, pieces);
  });
}

}  // namespace colorizer
