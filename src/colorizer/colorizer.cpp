#include "colorizer/colorizer.h"

#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "colorizer/bmp_recolor.h"
#include "colorizer/gif_recolor.h"
#include "colorizer/image_file.h"
#include "colorizer/jpeg_recolor.h"
#include "colorizer/png_recolor.h"
#include "imaging/image_format.h"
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
  const std::filesystem::path destination = NativeImagePath(m_destinationFile);
  const ColorTransform transform(m_tone);
  try {
    if (std::optional<JpegPixels> kept = m_history.Take(IdentifyFile(source))) {
      const std::vector<std::uint8_t> result = RecolorJpeg(*kept, transform, m_jpegQuality);
      m_history.Keep(ReplaceImageFile(destination, result), std::move(*kept));
      return;
    }
    JpegPixels jpegPixels;
    bool isJpeg = false;
    const std::vector<std::uint8_t> result = RecolorFile(source, transform, jpegPixels, isJpeg);
    const FileIdentity written = ReplaceImageFile(destination, result);
    if (isJpeg) m_history.Keep(written, std::move(jpegPixels));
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

std::vector<std::uint8_t> Colorizer::RecolorFile(const std::filesystem::path& source, const ColorTransform& transform,
                                                 JpegPixels& jpegPixels, bool& isJpeg) {
  FileContent content = ReadImageFile(source);
  switch (imaging::DetectFormat(content.bytes)) {
    case imaging::ImageFormat::Gif:
      return RecolorGif(std::move(content.bytes), transform);
    case imaging::ImageFormat::Jpeg:
      isJpeg = true;
      return RecolorJpeg(content.bytes, transform, m_jpegQuality, jpegPixels);
    case imaging::ImageFormat::Png:
      return RecolorPng(std::move(content.bytes), transform);
    case imaging::ImageFormat::Bmp:
      return RecolorBmp(std::move(content.bytes), transform);
    case imaging::ImageFormat::Unknown:
      break;
  }
  throw win::VbError(win::vbErrInvalidPicture, "Not a GIF, JPEG, PNG or BMP image");
}

}  // namespace colorizer
