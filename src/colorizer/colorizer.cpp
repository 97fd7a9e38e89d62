#include "colorizer/colorizer.h"

#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "colorizer/image_file.h"
#include "colorizer/image_recolor.h"
#include "imaging/jpeg_types.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

constexpr double kMaxFactor = 4.0;
constexpr int kInternalError = 51;

double CheckedFactor(double factor) {
  if (!(factor >= 0.0 && factor <= kMaxFactor)) throw win::VbError(win::vbErrInvalidPropertyValue);
  return factor;
}

}  // namespace

Colorizer::Colorizer() : m_jpegQuality(imaging::kJpegDefaultQuality) {}

void Colorizer::Hue(double degrees) {
  if (!std::isfinite(degrees)) throw win::VbError(win::vbErrInvalidPropertyValue);
  m_tone.hue = degrees;
}

void Colorizer::Saturation(double factor) { m_tone.saturation = CheckedFactor(factor); }

void Colorizer::Brightness(double factor) { m_tone.brightness = CheckedFactor(factor); }

void Colorizer::JpegQuality(int quality) {
  if (quality < 1 || quality > 100) throw win::VbError(win::vbErrInvalidPropertyValue);
  m_jpegQuality = quality;
}

void Colorizer::Colorize() {
  if (m_sourceFile.empty()) throw win::VbError(win::vbErrInvalidProcedureCall, "SourceFile is not set");
  if (m_destinationFile.empty()) throw win::VbError(win::vbErrInvalidProcedureCall, "DestinationFile is not set");
  const std::filesystem::path source = NativeImagePath(m_sourceFile);
  const std::filesystem::path destination =
      m_destinationFile == m_sourceFile ? source : NativeImagePath(m_destinationFile);
  const ColorTransform transform(m_tone);
  try {
    std::optional<FileIdentity> sourceNow, destinationNow;
    if (m_history.HasWritten()) {
      sourceNow = IdentifyFile(source);
      destinationNow = destination == source ? sourceNow : IdentifyFile(destination);
    }
    // A destination holding this instance's own last result, as in every step of a chain
    // after the first, is only swapped for the new one; any other is replaced durably.
    const Replacement replacement = m_history.Wrote(destinationNow) ? Replacement::Swap : Replacement::Durable;

    std::optional<JpegPixels> pixels = m_history.Take(sourceNow);
    // Written out as it is made; a failure before the commit leaves the destination as it was.
    ImageFileReplacement output(destination, replacement);
    const imaging::OutputWatch toFile = [&](std::span<const std::uint8_t> bytes) {
      output.Write(bytes);
      if (m_watch) m_watch(bytes);
    };
    std::vector<std::uint8_t> result =
        pixels ? RecolorJpeg(*pixels, transform, m_jpegQuality, toFile)
               : RecolorImageFile(source, transform, m_jpegQuality, m_keepPixels ? &pixels : nullptr, toFile);
    if (output.Written() != result.size())
      throw win::VbError(kInternalError, "Internal error: the result was not written as it was made");
    output.Commit();
    result = {};
    // Taken after the rename, which sets the change time. A file gone already gets an
    // identity that no file has (inode 0), so nothing will take it for this one.
    m_history.Keep(IdentifyFile(destination).value_or(FileIdentity{}), std::move(pixels));
  } catch (const win::VbError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw win::VbError(win::vbErrOutOfMemory);
  } catch (const std::exception& error) {
    // Only the platform can fail so (a thread that cannot start); it still must reach the
    // caller as a raised error.
    throw win::VbError(kInternalError, std::string("Internal error: ") + error.what());
  }
}

}  // namespace colorizer
