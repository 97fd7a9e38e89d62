/*
 * Chooses the recolouring routine from the format detected in the bytes, not from the path. GIF,
 * PNG and BMP are held whole and reach the watch once finished, while a JPEG's routine gets the
 * watch itself and, when opened by path, reads the file as a stream. The caller's pixel slot is
 * filled only after a JPEG succeeds.
 */
#include "colorizer/image_recolor.h"

#include <utility>

#include "colorizer/bmp_recolor.h"
#include "colorizer/gif_recolor.h"
#include "colorizer/image_file.h"
#include "colorizer/png_recolor.h"
#include "imaging/image_format.h"
#include "win/vb_error.h"

namespace colorizer {

namespace {

// Passes the finished bytes on in a single call, so that a caller counting what the watch received
// arrives at the result's size.
std::vector<std::uint8_t> Told(std::vector<std::uint8_t> result, const imaging::OutputWatch& watch) {
  if (watch) watch(result);
  return result;
}

}  // namespace

std::vector<std::uint8_t> RecolorImage(std::vector<std::uint8_t> file, const ColorTransform& transform, int jpegQuality,
                                       std::optional<JpegPixels>* jpegPixels, const imaging::OutputWatch& watch) {
  if (jpegPixels) jpegPixels->reset();
  switch (imaging::DetectFormat(file)) {
    case imaging::ImageFormat::Gif:
      return Told(RecolorGif(std::move(file), transform), watch);
    case imaging::ImageFormat::Jpeg: {
      if (!jpegPixels) return RecolorJpeg(file, transform, jpegQuality, watch);
      // Filled locally, so a JPEG that fails midway leaves the caller's slot empty.
      JpegPixels pixels;
      std::vector<std::uint8_t> result = RecolorJpeg(file, transform, jpegQuality, pixels, watch);
      *jpegPixels = std::move(pixels);
      return result;
    }
    case imaging::ImageFormat::Png:
      return Told(RecolorPng(std::move(file), transform), watch);
    case imaging::ImageFormat::Bmp:
      return Told(RecolorBmp(std::move(file), transform), watch);
    case imaging::ImageFormat::Unknown:
      break;
  }
  throw win::VbError(win::vbErrInvalidPicture, "Not a GIF, JPEG, PNG or BMP image");
}

std::vector<std::uint8_t> RecolorImageFile(const std::filesystem::path& path, const ColorTransform& transform,
                                           int jpegQuality, std::optional<JpegPixels>* jpegPixels,
                                           const imaging::OutputWatch& watch) {
  ImageFileStream file(path);
  // Head does not advance the stream: ReadAll still returns the file from its first byte, and a
  // decoder's first NextBytes still yields the head.
  if (imaging::DetectFormat(file.Head()) != imaging::ImageFormat::Jpeg)
    return RecolorImage(file.ReadAll(), transform, jpegQuality, jpegPixels, watch);
  if (jpegPixels) jpegPixels->reset();
  JpegPixels pixels;
  std::vector<std::uint8_t> result;
  try {
    result = RecolorJpeg(file, transform, jpegQuality, jpegPixels ? &pixels : nullptr, watch);
  } catch (const win::VbError&) {
    // A file that could not be read looks truncated to the decoder.
    file.RaiseReadError();
    // Reached only when no read failed, so the decoder's own error stands.
    throw;
  }
  if (jpegPixels) *jpegPixels = std::move(pixels);
  return result;
}

}  // namespace colorizer
