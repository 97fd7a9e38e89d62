#include "imaging/png_codec.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "imaging/image_error.h"
#include "imaging/png_walker.h"

namespace imaging {

namespace {

// libpng reports errors through a routine that must not return; it jumps back to the
// guarded call, which raises our error from C++ code (see jpeg_error.h for the same scheme).
struct PngContext {
  std::span<const std::uint8_t> input;
  std::size_t position = 0;
  std::vector<std::uint8_t>* output = nullptr;
  char message[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
  std::snprintf(context->message, sizeof context->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
  if (context->input.size() - context->position < length) png_error(png, "Truncated PNG file");
  std::memcpy(data, context->input.data() + context->position, length);
  context->position += length;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    context->output->insert(context->output->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  if (!appended) png_error(png, "Out of memory");
}

void FlushNothing(png_structp) {}

template <class Call>
bool GuardPng(png_structp png, Call&& call) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  call();
  return true;
}

// Chunks that stay true when the pixels change: colour space, resolution, text, and the
// unknown ones whose name marks them safe to copy.
bool CarriesOver(const std::string& type) {
  static constexpr std::array<const char*, 6> kKept{"gAMA", "cHRM", "sRGB", "iCCP", "cICP", "pHYs"};
  if (std::any_of(kKept.begin(), kKept.end(), [&](const char* name) { return type == name; })) return true;
  const bool ancillary = type[0] >= 'a' && type[0] <= 'z';
  const bool safeToCopy = type[3] >= 'a' && type[3] <= 'z';
  return ancillary && safeToCopy;
}

void CollectCarriedChunks(std::span<const std::uint8_t> bytes, const PngLayout& layout, PngImage& image) {
  bool afterData = false;
  for (const PngChunk& chunk : layout.chunks) {
    if (chunk.type == "IDAT") afterData = true;
    if (!CarriesOver(chunk.type)) continue;
    auto& target = afterData ? image.chunksAfterData : image.chunksBeforeData;
    target.insert(target.end(), bytes.begin() + static_cast<std::ptrdiff_t>(chunk.offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(chunk.End()));
  }
}

PngPixelLayout LayoutOf(int channels) {
  switch (channels) {
    case 1:
      return PngPixelLayout::Grey;
    case 2:
      return PngPixelLayout::GreyAlpha;
    case 3:
      return PngPixelLayout::Rgb;
    default:
      return PngPixelLayout::RgbAlpha;
  }
}

int ColorTypeOf(PngPixelLayout layout) {
  switch (layout) {
    case PngPixelLayout::Grey:
      return PNG_COLOR_TYPE_GRAY;
    case PngPixelLayout::GreyAlpha:
      return PNG_COLOR_TYPE_GRAY_ALPHA;
    case PngPixelLayout::Rgb:
      return PNG_COLOR_TYPE_RGB;
    case PngPixelLayout::RgbAlpha:
      break;
  }
  return PNG_COLOR_TYPE_RGB_ALPHA;
}

// libpng's read or write structure with its info structure, destroyed together.
template <bool kWrite>
class PngStructs {
 public:
  explicit PngStructs(PngContext& context) {
    m_png = kWrite ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning)
                   : png_create_read_struct(PNG_LIBPNG_VER_STRING, &context, OnError, OnWarning);
    if (m_png != nullptr) m_info = png_create_info_struct(m_png);
    if (m_png == nullptr || m_info == nullptr) throw std::bad_alloc();
  }
  ~PngStructs() {
    if constexpr (kWrite)
      png_destroy_write_struct(&m_png, &m_info);
    else
      png_destroy_read_struct(&m_png, &m_info, nullptr);
  }
  PngStructs(const PngStructs&) = delete;
  PngStructs& operator=(const PngStructs&) = delete;
  png_structp png() const { return m_png; }
  png_infop info() const { return m_info; }

 private:
  png_structp m_png = nullptr;
  png_infop m_info = nullptr;
};

[[noreturn]] void RaisePngError(const PngContext& context) {
  const std::string message = context.message;
  if (message.rfind("Truncated", 0) == 0 || message == "Out of memory") RaiseImageError(message);
  RaiseImageError("Invalid PNG file: " + message);
}

// Chunks we carry as bytes or do not need are not parsed, which also spares decompressing
// text and profiles.
constexpr png_byte kSkippedChunks[] = {'i', 'C', 'C', 'P', '\0', 'z', 'T', 'X', 't', '\0', 'i', 'T', 'X', 't', '\0',
                                       't', 'E', 'X', 't', '\0', 's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0'};

// Replaces the indices in `image` by R, G, B and, with a tRNS chunk, A.
void ExpandPalette(std::span<const std::uint8_t> bytes, const PngLayout& layout, PngImage& image) {
  std::array<std::uint8_t, 256 * 4> colors{};
  const std::uint8_t* plte = bytes.data() + layout.chunks[layout.palette].DataOffset();
  for (int i = 0; i < layout.paletteEntries; ++i) {
    std::memcpy(&colors[i * 4], plte + i * 3, 3);
    colors[i * 4 + 3] = 255;
  }
  const bool alpha = layout.transparency >= 0;
  if (alpha) {
    const PngChunk& trns = layout.chunks[layout.transparency];
    for (std::uint32_t i = 0; i < trns.length; ++i) colors[i * 4 + 3] = bytes[trns.DataOffset() + i];
  }
  const int samples = alpha ? 4 : 3;
  std::vector<std::uint8_t> pixels(image.pixels.size() * samples);
  std::uint8_t* out = pixels.data();
  for (std::uint8_t index : image.pixels) {
    if (index >= layout.paletteEntries) RaiseImageError("PNG palette index out of range");
    std::memcpy(out, &colors[index * 4], samples);
    out += samples;
  }
  image.pixels = std::move(pixels);
  image.layout = alpha ? PngPixelLayout::RgbAlpha : PngPixelLayout::Rgb;
}

}  // namespace

int SamplesPerPixel(PngPixelLayout layout) {
  switch (layout) {
    case PngPixelLayout::Grey:
      return 1;
    case PngPixelLayout::GreyAlpha:
      return 2;
    case PngPixelLayout::Rgb:
      return 3;
    case PngPixelLayout::RgbAlpha:
      break;
  }
  return 4;
}

PngImage DecodePng(std::span<const std::uint8_t> bytes, bool expandPalette) {
  const PngLayout layout = WalkPng(bytes);
  if (layout.colorType == kPngPalette && !expandPalette)
    RaiseImageError("A palette PNG is recoloured through its palette");
  PngImage image;
  CollectCarriedChunks(bytes, layout, image);
  image.width = layout.width;
  image.height = layout.height;

  PngContext context{bytes};
  PngStructs<false> read(context);
  png_structp png = read.png();
  png_infop info = read.info();
  std::vector<png_bytep> rows;
  if (!GuardPng(png, [&] {
        png_set_read_fn(png, &context, ReadFromMemory);
        png_set_benign_errors(png, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, sizeof kSkippedChunks / 5);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_read_info(png, info);
        const int colorType = png_get_color_type(png, info);
        const int depth = png_get_bit_depth(png, info);
        // Palette indices come out one a byte and are expanded by us: libpng does not check
        // that they lie inside the palette.
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_packing(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        if (colorType != PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (depth == 16 && std::endian::native == std::endian::little) png_set_swap(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        image.bitDepth = png_get_bit_depth(png, info);
        image.layout = LayoutOf(png_get_channels(png, info));
        const std::size_t rowBytes = png_get_rowbytes(png, info);
        image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
        rows.resize(static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) rows[y] = image.pixels.data() + rowBytes * static_cast<std::size_t>(y);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
      }))
    RaisePngError(context);
  if (layout.colorType == kPngPalette) ExpandPalette(bytes, layout, image);
  return image;
}

std::vector<std::uint8_t> EncodePng(const PngImage& image) {
  std::vector<std::uint8_t> out;
  PngContext context;
  context.output = &out;
  PngStructs<true> write(context);
  png_structp png = write.png();
  png_infop info = write.info();
  const std::size_t rowBytes =
      static_cast<std::size_t>(image.width) * SamplesPerPixel(image.layout) * (image.bitDepth == 16 ? 2 : 1);
  if ((image.bitDepth != 8 && image.bitDepth != 16) || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < rowBytes * static_cast<std::size_t>(image.height))
    RaiseImageError("Cannot write PNG: the pixels do not match the size");
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[y] = const_cast<png_bytep>(image.pixels.data()) + rowBytes * static_cast<std::size_t>(y);
  if (!GuardPng(png, [&] {
        png_set_write_fn(png, &context, WriteToMemory, FlushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                     image.bitDepth, ColorTypeOf(image.layout), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // Everything before the image data has gone out through WriteToMemory by now.
        out.insert(out.end(), image.chunksBeforeData.begin(), image.chunksBeforeData.end());
        if (image.bitDepth == 16 && std::endian::native == std::endian::little) png_set_swap(png);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
      }))
    RaisePngError(context);
  // The carried chunks that followed the data go just before IEND, the last 12 bytes.
  out.insert(out.end() - 12, image.chunksAfterData.begin(), image.chunksAfterData.end());
  return out;
}

}  // namespace imaging
