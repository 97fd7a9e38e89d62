/*
 * Reads and writes PNG images in memory through libpng, a row at a time. PngRowReader has WalkPng
 * examine the file, sets the transforms that bring samples to 8 or 16 bits, and then yields rows;
 * PngRowWriter writes the header when constructed and then takes rows. Both expect all rows first
 * and Finish last, and DecodePng and EncodePng run that sequence for whole images. Chunks worth
 * keeping bypass libpng: they travel as raw bytes in PngImage and are spliced into the new file.
 */
#include "imaging/png_codec.h"

#include <png.h>
#include <zlib.h>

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
  // Never exceeds input.size(), which ReadFromMemory relies on when it subtracts.
  std::size_t position = 0;
  std::vector<std::uint8_t>* output = nullptr;
  // A fixed array, so that storing the message allocates nothing just before the jump.
  char message[200] = {};
};

// The message is copied because libpng's text may not outlive the jump; anything past 199
// characters is cut off.
void OnError(png_structp png, png_const_charp message) {
  auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
  std::snprintf(context->message, sizeof context->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<PngContext*>(png_get_io_ptr(png));
  // Comparing with what is left, rather than adding length to position, cannot overflow. png_error
  // does not return, so the copy below runs only when enough bytes remain.
  if (context->input.size() - context->position < length) png_error(png, "Truncated PNG file");
  std::memcpy(data, context->input.data() + context->position, length);
  context->position += length;
}

// Running out of memory is noted in the handler and reported after it, so that the jump does not
// leave from inside a catch block.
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

// Output goes straight into the vector, so there is nothing to flush.
void FlushNothing(png_structp) {}

template <class Call>
bool GuardPng(png_structp png, Call&& call) {
  // setjmp returns 0 when first called and nonzero when OnError jumps back. The target is valid
  // only while this frame is active, so each later group of libpng calls needs a guard of its own.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  call();
  return true;
}

// Chunks that stay true when the pixels change: colour space, resolution, text, and the
// unknown ones whose name marks them safe to copy.
bool CarriesOver(const std::string& type) {
  // Named one by one because all but pHYs have an upper-case fourth letter, which marks them
  // unsafe to copy, yet changed pixels do not make them wrong.
  static constexpr std::array<const char*, 6> kKept{"gAMA", "cHRM", "sRGB", "iCCP", "cICP", "pHYs"};
  if (std::any_of(kKept.begin(), kKept.end(), [&](const char* name) { return type == name; })) return true;
  // A lower-case first letter means ancillary and a lower-case fourth means safe to copy. So tEXt
  // is kept, while tRNS is not.
  const bool ancillary = type[0] >= 'a' && type[0] <= 'z';
  const bool safeToCopy = type[3] >= 'a' && type[3] <= 'z';
  return ancillary && safeToCopy;
}

// Copies the chunks in file order into two groups, split at the first IDAT, so that the writer can
// put each group back on its own side of the image data.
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

// Palette rows have one channel and so count as Grey here, until ExpandPalette sets the real
// layout.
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
  // libpng keeps the address of `context` for its error routine, so the context must outlive this
  // object.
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

// The messages raised by the memory callbacks go out as they are; those from libpng itself get a
// prefix saying that the file is invalid.
[[noreturn]] void RaisePngError(const PngContext& context) {
  const std::string message = context.message;
  if (message.rfind("Truncated", 0) == 0 || message == "Out of memory") RaiseImageError(message);
  RaiseImageError("Invalid PNG file: " + message);
}

// Chunks we carry as bytes or do not need are not parsed, which also spares decompressing
// text and profiles.
constexpr png_byte kSkippedChunks[] = {'i', 'C', 'C', 'P', '\0', 'z', 'T', 'X', 't', '\0', 'i', 'T', 'X', 't', '\0',
                                       't', 'E', 'X', 't', '\0', 's', 'P', 'L', 'T', '\0', 'e', 'X', 'I', 'f', '\0'};

// Every row Paeth-filtered and the result run-length coded. Against libpng's default (every
// filter tried on every row, level 6) it takes a fifth of the time or less and makes files as
// small or smaller; the Sub filter would be a quarter faster still on smooth images but makes
// photos an eighth larger. bench/colorizer/png_vs_imagemagick.sh has the figures.
void SetCompression(png_structp png) {
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
}

// Guards the colour table lookup: with 16 entries, index 16 is refused.
void CheckIndices(std::span<const std::uint8_t> indices, int paletteEntries) {
  for (const std::uint8_t index : indices)
    if (index >= paletteEntries) RaiseImageError("PNG palette index out of range");
}

// Replaces the indices in `image` by R, G, B and, with a tRNS chunk, A.
void ExpandPalette(std::span<const std::uint8_t> bytes, const PngLayout& layout, PngImage& image) {
  // Four bytes for each possible index, whatever the palette's length, so that an index times 4
  // finds its colour.
  std::array<std::uint8_t, 256 * 4> colors{};
  const std::uint8_t* plte = bytes.data() + layout.chunks[layout.palette].DataOffset();
  for (int i = 0; i < layout.paletteEntries; ++i) {
    std::memcpy(&colors[i * 4], plte + i * 3, 3);
    // Opaque unless tRNS says otherwise. That chunk may be shorter than the palette: with 16
    // colours and 3 alpha values, entries 3 to 15 stay at 255.
    colors[i * 4 + 3] = 255;
  }
  const bool alpha = layout.transparency >= 0;
  if (alpha) {
    const PngChunk& trns = layout.chunks[layout.transparency];
    for (std::uint32_t i = 0; i < trns.length; ++i) colors[i * 4 + 3] = bytes[trns.DataOffset() + i];
  }
  const int samples = alpha ? 4 : 3;
  // The input holds one index a byte, so 1000 indices become 3000 bytes, or 4000 with alpha.
  std::vector<std::uint8_t> pixels(image.pixels.size() * samples);
  std::uint8_t* out = pixels.data();
  // Checked before the first lookup, and while `image` is still unchanged.
  CheckIndices(image.pixels, layout.paletteEntries);
  for (std::uint8_t index : image.pixels) {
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

// Samples are at least a byte wide here, so rows need no padding: 100 pixels of 16-bit RGBA take
// 100 * 4 * 2 = 800 bytes.
std::size_t PngRowBytes(const PngImage& header) {
  return static_cast<std::size_t>(header.width) * SamplesPerPixel(header.layout) * (header.bitDepth == 16 ? 2 : 1);
}

struct PngRowReader::State {
  // `context` is declared before `structs`, so it exists when libpng is given its address and is
  // destroyed after libpng's structures.
  explicit State(std::span<const std::uint8_t> bytes) : context{bytes}, structs(context) {}
  PngContext context;
  PngStructs<false> structs;
  PngLayout layout;
  // Empty for other files, which is how ReadRow tells whether to copy from here or to decode.
  std::vector<std::uint8_t> wholeImage;  // of an interlaced file
  std::size_t nextRow = 0;
};

PngRowReader::PngRowReader(std::span<const std::uint8_t> bytes, bool expandPalette) {
  const PngLayout layout = WalkPng(bytes);
  if (layout.colorType == kPngPalette && !expandPalette)
    RaiseImageError("A palette PNG is recoloured through its palette");
  // The carried chunks go into the header, so any image that starts as a copy of it takes them
  // along.
  CollectCarriedChunks(bytes, layout, m_header);
  m_header.width = layout.width;
  m_header.height = layout.height;
  m_state = std::make_unique<State>(bytes);
  m_state->layout = layout;
  png_structp png = m_state->structs.png();
  png_infop info = m_state->structs.info();
  if (!GuardPng(png, [&] {
        png_set_read_fn(png, &m_state->context, ReadFromMemory);
        // Zero makes libpng treat benign errors as errors, so such a file is rejected instead of
        // being read with a warning.
        png_set_benign_errors(png, 0);
        // The walk has checked every CRC, and those cover the compressed data: the checksums of
        // CRC and zlib would only be computed again.
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        // Each name takes five bytes, four letters and a zero, so the 30 bytes name six chunks.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, sizeof kSkippedChunks / 5);
        // With no list, this sets the default for unknown chunks: they are dropped too.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_read_info(png, info);
        // Taken before any transform is set, so these are the file's own type and depth.
        const int colorType = png_get_color_type(png, info);
        const int depth = png_get_bit_depth(png, info);
        // Palette indices come out one a byte and are expanded by us: libpng does not check
        // that they lie inside the palette.
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_packing(png);
        // Spreads the values over the full range: a 4-bit 5 becomes 5 * 17 = 85.
        if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        // The single transparent colour of a grey or RGB file becomes an alpha channel, so Grey is
        // then reported as GreyAlpha.
        if (colorType != PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        // PNG stores 16-bit samples high byte first; the swap gives callers native values.
        if (depth == 16 && std::endian::native == std::endian::little) png_set_swap(png);
        // Has to be requested before png_read_update_info. It returns 7 for an interlaced file and
        // 1 otherwise.
        const int passes = png_set_interlace_handling(png);
        // Applies the transforms to the info structure, so the depth, channels and row size read
        // below describe the rows that come out.
        png_read_update_info(png, info);
        m_header.bitDepth = png_get_bit_depth(png, info);
        m_header.layout = LayoutOf(png_get_channels(png, info));
        // An interlaced file's rows are complete only after the last pass, so the whole image is
        // decoded now and ReadRow just copies from it.
        if (passes > 1) {
          const std::size_t rowBytes = png_get_rowbytes(png, info);
          m_state->wholeImage.resize(rowBytes * static_cast<std::size_t>(m_header.height));
          std::vector<png_bytep> rows(static_cast<std::size_t>(m_header.height));
          for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = m_state->wholeImage.data() + rowBytes * y;
          png_read_image(png, rows.data());
        }
      }))
    RaisePngError(m_state->context);
}

PngRowReader::~PngRowReader() = default;

const PngLayout& PngRowReader::Layout() const { return m_state->layout; }

// Rows come top to bottom, and `row` must have room for PngRowBytes of the header. The caller
// keeps to the image's height, since no count is checked here.
void PngRowReader::ReadRow(std::uint8_t* row) {
  State& state = *m_state;
  if (!state.wholeImage.empty()) {
    const std::size_t rowBytes = PngRowBytes(m_header);
    std::memcpy(row, state.wholeImage.data() + rowBytes * state.nextRow++, rowBytes);
    return;
  }
  if (!GuardPng(state.structs.png(), [&] { png_read_row(state.structs.png(), row, nullptr); }))
    RaisePngError(state.context);
}

// Reads on to the end of the file, so one that breaks off after its pixels still raises an error.
void PngRowReader::Finish() {
  if (!GuardPng(m_state->structs.png(), [&] { png_read_end(m_state->structs.png(), nullptr); }))
    RaisePngError(m_state->context);
}

PngImage DecodePng(std::span<const std::uint8_t> bytes, bool expandPalette) {
  PngRowReader reader(bytes, expandPalette);
  // A copy of the header, which already holds the size, layout and carried chunks; only the pixels
  // are still to come.
  PngImage image = reader.Header();
  const std::size_t rowBytes = PngRowBytes(image);
  image.pixels.resize(rowBytes * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) reader.ReadRow(image.pixels.data() + rowBytes * static_cast<std::size_t>(y));
  reader.Finish();
  // The reader leaves palette indices as they are, even with expandPalette set, so they are turned
  // into colours here once all rows are in.
  if (reader.Layout().colorType == kPngPalette) ExpandPalette(bytes, reader.Layout(), image);
  return image;
}

// Checks a palette file with one row buffer instead of the whole image. Passing true only makes
// the reader accept a palette; the rows are still indices.
void CheckPngPaletteIndices(std::span<const std::uint8_t> bytes) {
  PngRowReader reader(bytes, true);
  std::vector<std::uint8_t> row(PngRowBytes(reader.Header()));
  for (int y = 0; y < reader.Header().height; ++y) {
    reader.ReadRow(row.data());
    CheckIndices(row, reader.Layout().paletteEntries);
  }
  reader.Finish();
}

struct PngRowWriter::State {
  // `out` and `context` are declared before `structs`, so both are ready before libpng is set up
  // and outlast its structures.
  State() : structs(context) { context.output = &out; }
  std::vector<std::uint8_t> out;
  PngContext context;
  PngStructs<true> structs;
  std::vector<std::uint8_t> chunksAfterData;
};

PngRowWriter::PngRowWriter(const PngImage& header) : m_state(std::make_unique<State>()) {
  // Lower depths are refused because rows here hold whole bytes, and sizes of zero or less before
  // they are cast to unsigned.
  if ((header.bitDepth != 8 && header.bitDepth != 16) || header.width <= 0 || header.height <= 0)
    RaiseImageError("Cannot write PNG: the pixels do not match the size");
  // Kept as a copy, since these bytes are not needed until Finish, when `header` may be gone.
  m_state->chunksAfterData = header.chunksAfterData;
  png_structp png = m_state->structs.png();
  png_infop info = m_state->structs.info();
  if (!GuardPng(png, [&] {
        png_set_write_fn(png, &m_state->context, WriteToMemory, FlushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(header.width), static_cast<png_uint_32>(header.height),
                     header.bitDepth, ColorTypeOf(header.layout), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // Set before the first row, when the compressor starts with these settings.
        SetCompression(png);
        // Writes the signature and IHDR. The carried chunks are appended right behind them, so
        // they land before the first IDAT, which comes only with the rows.
        png_write_info(png, info);
        // Everything before the image data has gone out through WriteToMemory by now.
        m_state->out.insert(m_state->out.end(), header.chunksBeforeData.begin(), header.chunksBeforeData.end());
        if (header.bitDepth == 16 && std::endian::native == std::endian::little) png_set_swap(png);
      }))
    RaisePngError(m_state->context);
}

PngRowWriter::~PngRowWriter() = default;

// Takes PngRowBytes of the header, with 16-bit samples in native order. It is called once for each
// row, top to bottom.
void PngRowWriter::WriteRow(const std::uint8_t* row) {
  if (!GuardPng(m_state->structs.png(), [&] { png_write_row(m_state->structs.png(), row); }))
    RaisePngError(m_state->context);
}

std::vector<std::uint8_t> PngRowWriter::Finish() {
  if (!GuardPng(m_state->structs.png(), [&] { png_write_end(m_state->structs.png(), nullptr); }))
    RaisePngError(m_state->context);
  // The carried chunks that followed the data go just before IEND, the last 12 bytes.
  std::vector<std::uint8_t>& out = m_state->out;
  // IEND has no data, so it is 4 bytes each of length, type and CRC. Inserting 12 bytes from the
  // end puts the chunks after the last IDAT.
  out.insert(out.end() - 12, m_state->chunksAfterData.begin(), m_state->chunksAfterData.end());
  // Moves the file out, so the writer cannot be used again.
  return std::move(out);
}

std::vector<std::uint8_t> EncodePng(const PngImage& image) {
  PngRowWriter writer(image);
  const std::size_t rowBytes = PngRowBytes(image);
  // A larger buffer is accepted and its tail ignored; a smaller one would make the loop read past
  // its end. The writer's constructor has already refused sizes of zero or less, so the product is
  // meaningful.
  if (image.pixels.size() < rowBytes * static_cast<std::size_t>(image.height))
    RaiseImageError("Cannot write PNG: the pixels do not match the size");
  for (int y = 0; y < image.height; ++y) writer.WriteRow(image.pixels.data() + rowBytes * static_cast<std::size_t>(y));
  return writer.Finish();
}

}  // namespace imaging
