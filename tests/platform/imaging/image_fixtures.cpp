/*
 * Builds small GIF, JPEG, PNG and BMP files in memory from recipes, for tests that need to know
 * each colour and offset in advance. The first three are written by giflib, libjpeg and libpng;
 * BMP files are put together byte by byte. Palettes come from TableByte, and pixels are either the
 * recipe's own or a fixed pattern, so the same recipe gives the same image. The functions at the
 * end cut a file short or edit the chunk sequence of a PNG.
 */
#include "image_fixtures.h"

#include <gif_lib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

namespace image_fixtures {

namespace {

// giflib's output callback. UserData is the vector given to EGifOpen, and returning the full
// length reports that nothing was left unwritten.
int WriteGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// GifMakeMapObject copies the colours, so the local vector may go, and it returns null unless the
// count is a power of two. The caller frees the map.
ColorMapObject* MakeColorMap(int entries, int salt) {
  std::vector<GifColorType> colors(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) colors[i] = {TableByte(i, 0, salt), TableByte(i, 1, salt), TableByte(i, 2, salt)};
  return GifMakeMapObject(entries, colors.data());
}

// Turns a failed library call into an exception, so that a test stops instead of going on with a
// half-written file.
void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("fixture: ") + what);
}

// Writes the low 16 bits, low byte first, and drops the rest: 0x4E20 becomes 0x20, 0x4E.
void PutLe16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutLe32(Bytes& b, std::uint32_t v) {
  PutLe16(b, v & 0xFFFF);
  PutLe16(b, v >> 16);
}

}  // namespace

// The factors 37, 91 and 145 are odd, so within one channel 256 entries give 256 different bytes
// modulo 256. Each step of salt adds 29, which makes tables at different places in a file
// distinguishable. Tests compute their expected colours with this function, so a change here moves
// both sides together.
std::uint8_t TableByte(int entry, int channel, int salt) {
  return static_cast<std::uint8_t>(entry * (37 + 54 * channel) + salt * 29 + channel * 85);
}

// At x = y = 63 the channels reach 209, 229 and 31, still inside a byte.
std::uint8_t PatternByte(int x, int y, int channel) {
  // Smooth and without wrap-around up to 64 x 64, so that chroma subsampling loses little.
  return static_cast<std::uint8_t>(channel == 0 ? 20 + x * 2 + y : channel == 1 ? 40 + y * 3 : 220 - x - y * 2);
}

Bytes MakeGif(const GifSpec& recipe) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, WriteGifBytes, &error);
  Check(gif != nullptr, "EGifOpen");
  // Must come before the screen descriptor, because giflib writes the signature together with it.
  EGifSetGifVersion(gif, recipe.is89a);
  ColorMapObject* global = recipe.globalEntries ? MakeColorMap(recipe.globalEntries, 0) : nullptr;
  Check(EGifPutScreenDesc(gif, recipe.width, recipe.height, 8, 0, global) == GIF_OK, "screen");
  // giflib has taken its own copy by now. Freeing a null map is allowed, so a recipe without a
  // global table needs no test here.
  GifFreeMapObject(global);
  if (recipe.netscapeLoop) {
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK, "app");
    Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK, "app");
    // Sub-block number 1 followed by a 16-bit loop count, where 0 means repeat for ever.
    const unsigned char loop[] = {1, 0, 0};
    Check(EGifPutExtensionBlock(gif, 3, loop) == GIF_OK, "app");
    Check(EGifPutExtensionTrailer(gif) == GIF_OK, "app");
  }
  for (const std::string& comment : recipe.comments) Check(EGifPutComment(gif, comment.c_str()) == GIF_OK, "comment");
  // Starts at 1 because 0 marks the global table, and advances only for frames with a local table.
  int salt = 1;
  for (const GifFrameSpec& frame : recipe.frames) {
    if (frame.graphicControl || frame.transparentIndex) {
      // The flags, of which the lowest bit turns transparency on, then the delay of 10 hundredths
      // of a second in two bytes, then the index. Without a transparent index the last byte is 0
      // and the flag keeps it from counting.
      const unsigned char control[] = {static_cast<unsigned char>(frame.transparentIndex ? 1 : 0), 10, 0,
                                       static_cast<unsigned char>(frame.transparentIndex.value_or(0))};
      Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK, "control");
    }
    ColorMapObject* local = frame.localEntries ? MakeColorMap(frame.localEntries, salt++) : nullptr;
    Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local) == GIF_OK,
          "image");
    GifFreeMapObject(local);
    // Size of the table in force. A frame that leaves its pixels to the pattern needs a local or a
    // global table, since the pattern takes the remainder by this number to keep each index valid.
    const int entries = frame.localEntries ? frame.localEntries : recipe.globalEntries;
    std::vector<GifPixelType> pixels = frame.indices;
    if (pixels.empty())
      for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) pixels.push_back(static_cast<GifPixelType>((x + y) % entries));
    std::vector<int> order;
    if (frame.interlaced) {
      // giflib sets the interlace flag but writes lines in the order it gets them, so the four
      // passes are laid out here. For a height of 9 the order is 0, 8, then 4, then 2, 6, then 1,
      // 3, 5, 7.
      const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < frame.height; y += step[pass]) order.push_back(y);
    } else {
      for (int y = 0; y < frame.height; ++y) order.push_back(y);
    }
    for (int y : order)
      Check(EGifPutLine(gif, pixels.data() + static_cast<std::size_t>(y) * frame.width, frame.width) == GIF_OK, "line");
  }
  Check(EGifCloseFile(gif, &error) == GIF_OK, "close");
  return out;
}

Bytes MakeJpeg(const JpegSpec& recipe) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before the compressor is created, since creation can
  // already report through it.
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and enlarges it as needed, so it is
  // freed with std::free at the end.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
  cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
  cinfo.input_components = recipe.components;
  cinfo.in_color_space = recipe.components == 1 ? JCS_GRAYSCALE : recipe.components == 3 ? JCS_RGB : JCS_CMYK;
  // Reads the input colour space and sets the sampling factors, so it has to stand between the
  // two.
  jpeg_set_defaults(&cinfo);
  if (recipe.components > 1) {
    // Only the first component is changed. The others stay at 1 x 1, so factors of 2 and 2 store
    // them at half the width and half the height.
    cinfo.comp_info[0].h_samp_factor = recipe.h0;
    cinfo.comp_info[0].v_samp_factor = recipe.v0;
  }
  if (recipe.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  // Extra markers are accepted only after the start of compression and before the first scanline.
  for (const auto& [code, payload] : recipe.markers)
    jpeg_write_marker(&cinfo, code, reinterpret_cast<const JOCTET*>(payload.data()),
                      static_cast<unsigned int>(payload.size()));
  std::vector<std::uint8_t> row(static_cast<std::size_t>(recipe.width) * recipe.components);
  for (int y = 0; y < recipe.height; ++y) {
    // The remainder lets a fourth component repeat the pattern of the first.
    for (int x = 0; x < recipe.width; ++x)
      for (int c = 0; c < recipe.components; ++c) row[x * recipe.components + c] = PatternByte(x, y, c % 3);
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // Copied after the finish call, which flushes the last bytes and sets the final size, and before
  // the buffer is freed.
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

Bytes MakePng(const PngSpec& recipe) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Check(png != nullptr && info != nullptr, "png");
  // libpng reports an error by jumping back to this point, with a nonzero result. The structures
  // are released and the failure becomes an exception like the others.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("fixture: libpng");
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t length) {
        auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + length);
      },
      nullptr);
  png_set_check_for_invalid_index(png, 0);  // some fixtures are meant to be broken
  png_set_IHDR(png, info, static_cast<png_uint_32>(recipe.width), static_cast<png_uint_32>(recipe.height),
               recipe.bitDepth, recipe.colorType, recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (int i = 0; i < recipe.paletteEntries; ++i)
    palette.push_back({TableByte(i, 0, 0), TableByte(i, 1, 0), TableByte(i, 2, 0)});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  std::vector<png_byte> alpha;
  // Entry i gets alpha i * 60: 0, 60, 120 and so on. Palette entries beyond this list are opaque.
  for (int i = 0; i < recipe.transparentEntries; ++i) alpha.push_back(static_cast<png_byte>(i * 60));
  if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
  png_text text{};
  char key[] = "Comment", value[] = "fixture";
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = key;
  text.text = value;
  if (recipe.text) png_set_text(png, info, &text, 1);
  png_write_info(png, info);

  const int channels = recipe.colorType == 0 || recipe.colorType == 3 ? 1
                       : recipe.colorType == 4                        ? 2
                       : recipe.colorType == 2                        ? 3
                                                                      : 4;
  // Rounded up to whole bytes: 5 pixels of one 4-bit channel are 20 bits and take 3 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(recipe.width) * channels * recipe.bitDepth + 7) / 8;
  Bytes rows = recipe.rows;
  if (rows.empty()) {
    for (int y = 0; y < recipe.height; ++y)
      for (std::size_t i = 0; i < rowBytes; ++i) {
        std::uint8_t v = static_cast<std::uint8_t>(i * 31 + y * 17);
        if (recipe.colorType == 3) {
          // Every packed index inside the palette.
          const int perByte = 8 / recipe.bitDepth;
          // Indices are packed with the leftmost pixel in the high bits. At depth 4 with 3
          // entries, byte 1 of row 0 holds pixels 2 and 3, whose indices 2 and 0 give 0x20. A
          // palette image needs at least one entry for the remainder.
          v = 0;
          for (int k = 0; k < perByte; ++k)
            v = static_cast<std::uint8_t>(v << recipe.bitDepth | ((i * perByte + k + y) % recipe.paletteEntries));
        }
        rows.push_back(v);
      }
  }
  // The row pointers below are computed from rowBytes, so rows of another size would send libpng
  // outside the vector.
  Check(rows.size() == rowBytes * recipe.height, "png rows");
  std::vector<png_bytep> pointers;
  for (int y = 0; y < recipe.height; ++y) pointers.push_back(rows.data() + rowBytes * y);
  // Takes the rows in normal order even for an interlaced image and makes the Adam7 passes itself.
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes MakeBmp(const BmpSpec& recipe) {
  // Rows are rounded up to 32 bits: 3 pixels of 24 bits are 72 bits and take 12 bytes.
  const std::size_t stride = (static_cast<std::size_t>(recipe.width) * recipe.bitCount + 31) / 32 * 4;
  // The recipe's pixels are taken as stored, in file order with padding, and their length is not
  // checked. topDown therefore changes only the sign of the height, not the order of the rows.
  Bytes pixels = recipe.pixels;
  if (pixels.empty())
    for (int y = 0; y < recipe.height; ++y)
      for (std::size_t i = 0; i < stride; ++i) {
        std::uint8_t v = static_cast<std::uint8_t>(i * 45 + y * 11 + 3);
        if (recipe.bitCount <= 8 && recipe.paletteEntries) {
          // Keep every index inside the palette.
          const int perByte = 8 / recipe.bitCount;
          v = 0;
          for (int k = 0; k < perByte; ++k)
            v = static_cast<std::uint8_t>(v << recipe.bitCount | ((i * perByte + k + y) % recipe.paletteEntries));
        }
        pixels.push_back(v);
      }
  const bool core = recipe.headerSize == 12;
  // A 40-byte header has no room for masks, so with compression 3 they follow it as three values
  // of four bytes. Longer headers hold them inside.
  const std::size_t masksAfter = recipe.headerSize == 40 && recipe.compression == 3 ? 12 : 0;
  const std::size_t palette = static_cast<std::size_t>(recipe.paletteEntries) * (core ? 3 : 4);
  const std::size_t pixelOffset = 14 + recipe.headerSize + masksAfter + palette;
  Bytes b{'B', 'M'};
  PutLe32(b, static_cast<std::uint32_t>(pixelOffset + pixels.size()));
  PutLe32(b, 0);
  PutLe32(b, static_cast<std::uint32_t>(pixelOffset));
  PutLe32(b, static_cast<std::uint32_t>(recipe.headerSize));
  // The 12-byte header has 16-bit sizes and no field for compression, so topDown, masks and the
  // palette count have no effect on what is written in it.
  if (core) {
    PutLe16(b, static_cast<std::uint32_t>(recipe.width));
    PutLe16(b, static_cast<std::uint32_t>(recipe.height));
    PutLe16(b, 1);
    PutLe16(b, static_cast<std::uint32_t>(recipe.bitCount));
  } else {
    PutLe32(b, static_cast<std::uint32_t>(recipe.width));
    // A negative height marks rows stored from the top; the cast keeps its two's complement, so -1
    // becomes 0xFFFFFFFF.
    PutLe32(b, static_cast<std::uint32_t>(recipe.topDown ? -recipe.height : recipe.height));
    PutLe16(b, 1);
    PutLe16(b, static_cast<std::uint32_t>(recipe.bitCount));
    PutLe32(b, recipe.compression);
    PutLe32(b, static_cast<std::uint32_t>(pixels.size()));
    PutLe32(b, 2835);
    PutLe32(b, 2835);
    PutLe32(b, static_cast<std::uint32_t>(recipe.paletteEntries));
    PutLe32(b, 0);
    std::vector<std::uint32_t> masks = recipe.masks;
    // Filled up to four so that a recipe with three masks gets an alpha mask of 0.
    masks.resize(4, 0);
    if (recipe.headerSize > 40) {
      // Stops when the header is full: 52 bytes take three masks, 56 take four. The resize then
      // fills a longer header with zeros up to its stated size.
      for (std::size_t i = 0; i < 4 && b.size() < 14u + recipe.headerSize; ++i) PutLe32(b, masks[i]);
      b.resize(14 + recipe.headerSize, 0);
    } else if (masksAfter) {
      for (std::size_t i = 0; i < 3; ++i) PutLe32(b, masks[i]);
    }
  }
  for (int i = 0; i < recipe.paletteEntries; ++i) {
    b.push_back(TableByte(i, 2, 0));
    b.push_back(TableByte(i, 1, 0));
    b.push_back(TableByte(i, 0, 0));
    if (!core) b.push_back(0);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// The length must not exceed the file's size.
Bytes Prefix(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

}  // namespace image_fixtures

namespace image_fixtures {

namespace {

std::uint32_t Be32(const Bytes& b, std::size_t at) {
  // Each byte is widened before the shift, since shifting a promoted int by 24 could reach the
  // sign bit. The caller makes sure that four bytes are there.
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void PutBe32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Offset of the first chunk of `type`, or the file's size.
std::size_t FindPngChunk(const Bytes& png, const std::string& type) {
  // Starts after the 8-byte signature. A chunk is its data plus 12 bytes for length, type and
  // checksum, so a first chunk with 13 bytes of data at 8 puts the next one at 33.
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + Be32(png, at))
    if (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    png.begin() + static_cast<std::ptrdiff_t>(at + 8)) == type)
      return at;
  // A type that does not occur ends in an exception, so callers use the returned offset without
  // checking it.
  throw std::runtime_error("fixture: no PNG chunk " + type);
}

}  // namespace

Bytes PngChunkBytes(const std::string& type, const Bytes& data) {
  Bytes chunk;
  PutBe32(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  // The checksum covers type and data but not the length, hence the skip of four bytes. It is
  // always right, even for a chunk whose content is meant to be wrong.
  PutBe32(chunk, static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
  return chunk;
}

Bytes InsertPngChunk(const Bytes& png, const std::string& before, const Bytes& chunk) {
  Bytes out = png;
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(FindPngChunk(png, before)), chunk.begin(), chunk.end());
  return out;
}

// Affects the first chunk of the type only. With remove set, the data is ignored and nothing takes
// the chunk's place.
Bytes ReplacePngChunk(const Bytes& png, const std::string& type, const Bytes& data, bool remove) {
  const std::size_t at = FindPngChunk(png, type);
  Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
  if (!remove) {
    const Bytes chunk = PngChunkBytes(type, data);
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  // Continues after the old chunk, whose length is read from the input and not from the
  // replacement, as the two may differ in size.
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 12 + Be32(png, at)), png.end());
  return out;
}

// Lists types in file order with repeats kept, so a test can check both the order and the number
// of chunks.
std::vector<std::string> PngChunkTypes(const Bytes& png) {
  std::vector<std::string> types;
  for (std::size_t at = 8; at + 12 <= png.size(); at += 12 + Be32(png, at))
    types.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                       png.begin() + static_cast<std::ptrdiff_t>(at + 8));
  return types;
}

}  // namespace image_fixtures
