/*
 * Turns the bytes of a GIF, JPEG, PNG or BMP file into one RGBA picture. Decode picks the codec
 * from the detected format and adds the physical size; PNG alone needs its samples widened or
 * narrowed here, in LoadPng. The byte overload of LoadPicture wraps Decode and reduces its errors
 * to two, and the path overload reads the file and passes it on.
 */
#include "imaging/picture.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "imaging/bmp_codec.h"
#include "imaging/gif_first_frame.h"
#include "imaging/jpeg_picture.h"
#include "imaging/png_codec.h"
#include "win/files.h"
#include "win/vb_error.h"

namespace imaging {

namespace {

std::uint8_t EightBits(const std::uint8_t* sample, bool sixteen) {
  if (!sixteen) return *sample;
  // The sample is in native byte order and may be unaligned, hence the copy. Adding half the
  // divisor rounds to nearest: 32768 gives 8388607 / 65535 = 128, and 65535 gives 255.
  std::uint16_t value;
  std::memcpy(&value, sample, 2);
  return static_cast<std::uint8_t>((value * 255u + 32767u) / 65535u);
}

void LoadPng(std::span<const std::uint8_t> bytes, Picture& picture) {
  const PngImage image = DecodePng(bytes, true);
  picture.width = image.width;
  picture.height = image.height;
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  picture.rgba.resize(pixels * 4);
  const int samples = SamplesPerPixel(image.layout);
  const bool sixteen = image.bitDepth == 16;
  const std::size_t sampleBytes = sixteen ? 2 : 1;
  // One or two samples mean grey, and with two or four the last is alpha. For 16-bit grey with
  // alpha, a pixel takes 4 bytes and its alpha starts at byte 2.
  const bool grey = samples <= 2;
  const bool hasAlpha = samples == 2 || samples == 4;
  const std::uint8_t* in = image.pixels.data();
  std::uint8_t* out = picture.rgba.data();
  for (std::size_t i = 0; i < pixels; ++i, in += samples * sampleBytes, out += 4) {
    out[0] = EightBits(in, sixteen);
    out[1] = grey ? out[0] : EightBits(in + sampleBytes, sixteen);
    out[2] = grey ? out[0] : EightBits(in + 2 * sampleBytes, sixteen);
    out[3] = hasAlpha ? EightBits(in + (samples - 1) * sampleBytes, sixteen) : 255;
  }
}

Picture Decode(std::span<const std::uint8_t> bytes) {
  Picture picture;
  picture.format = DetectFormat(bytes);
  switch (picture.format) {
    case ImageFormat::Gif: {
      RgbaCanvas canvas = DecodeGifFirstFrame(bytes);
      picture.width = canvas.width;
      picture.height = canvas.height;
      picture.rgba = std::move(canvas.rgba);
      break;
    }
    case ImageFormat::Jpeg: {
      JpegReader reader(bytes);
      // Replaces the whole picture, including the format set above.
      picture = JpegPicture(reader);
      break;
    }
    case ImageFormat::Png:
      LoadPng(bytes, picture);
      break;
    case ImageFormat::Bmp: {
      const BmpLayout layout = WalkBmp(bytes);
      picture.width = layout.width;
      picture.height = layout.height;
      picture.rgba = DecodeBmp(bytes, layout);
      break;
    }
    case ImageFormat::Unknown:
      throw win::VbError(win::vbErrInvalidPicture);
  }
  picture.widthHimetric = PixelsToHimetric(picture.width);
  picture.heightHimetric = PixelsToHimetric(picture.height);
  return picture;
}

}  // namespace

// Adding 48, half of 96, rounds to nearest: 1 pixel gives 2588 / 96 = 26 and 96 pixels give 2540.
// The product is formed in long long because it would overflow an int from about 845,000 pixels.
int PixelsToHimetric(int pixels) { return static_cast<int>((static_cast<long long>(pixels) * 2540 + 48) / 96); }

Picture LoadPicture(std::span<const std::uint8_t> bytes) {
  try {
    return Decode(bytes);
  } catch (const win::VbError&) {
    // As on Windows, the caller learns only that the picture is invalid.
    throw win::VbError(win::vbErrInvalidPicture);
  } catch (const std::bad_alloc&) {
    throw win::VbError(win::vbErrOutOfMemory);
  }
}

Picture LoadPicture(std::string_view windowsPath) {
  // Read outside the other overload's try block, so file errors reach the caller unchanged.
  const std::string bytes = win::ReadAllBytes(windowsPath);
  return LoadPicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace imaging
