/*
 * Decodes a JPEG through libjpeg, from bytes in memory or from a source that delivers them in
 * pieces, and hands out either finished pixel rows or raw component planes. The constructor reads
 * the header and markers and works out the plane layout, but does not start decompression. The
 * first ReadRows or ReadPlaneRows starts it and thereby fixes the mode, after which the other kind
 * of read raises. Both advance libjpeg's own output_scanline, the one record of position. Decoding
 * calls run inside GuardJpeg, and its failure is turned into a raised error outside it.
 */
#include "imaging/jpeg_reader.h"

#include <algorithm>
#include <vector>

#include "imaging/image_error.h"
#include "imaging/image_limits.h"
#include "imaging/jpeg_error.h"
#include "win/vb_error.h"

namespace imaging {

namespace {

constexpr const char* kInvalid = "Invalid JPEG file";
// Bounds libjpeg's own buffers (a progressive file keeps all coefficients); with no backing
// store, going beyond raises an error instead of growing.
constexpr long kMaxDecoderMemory = 1536L << 20;
// A progressive file of many tiny scans costs a pass over the image per scan.
constexpr int kMaxScans = 500;

// Called by libjpeg as its progress monitor while it works through the file. Scan 500 is still
// accepted; scan 501 ends the decoding.
void LimitScans(j_common_ptr cinfo) {
  auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (dinfo->is_decompressor && dinfo->input_scan_number > kMaxScans) {
    // ReadRows recognises this case by the scan number and words the message itself.
    cinfo->err->error_exit(cinfo);
  }
}

// Decides what is supported before any decoding: YCCK is refused along with CMYK, and whatever
// else is not grey, RGB or YCbCr gets the general message.
JpegColorSpace ColorSpaceOf(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE:
      return JpegColorSpace::Grey;
    case JCS_RGB:
      return JpegColorSpace::Rgb;
    case JCS_YCbCr:
      return JpegColorSpace::YCbCr;
    case JCS_CMYK:
    case JCS_YCCK:
      RaiseImageError("CMYK JPEG files are not supported");
    default:
      RaiseImageError("Unsupported JPEG colour space");
  }
}

// libjpeg's source manager over a JpegByteSource.
struct StreamSource {
  // Has to stay the first member: libjpeg holds a pointer to `pub`, and FillInputBuffer casts it
  // back to the whole StreamSource.
  jpeg_source_mgr pub;
  JpegByteSource* source;
};

// Nothing to prepare: the buffer starts out with zero bytes, so libjpeg calls FillInputBuffer for
// the first piece itself.
void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

// Hands libjpeg the source's next piece without copying it, so those bytes must stay valid until
// the next one is asked for. An empty piece means the end of the data. It returns TRUE on every
// path, as FALSE would tell libjpeg to suspend, which ReadRows does not expect.
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<StreamSource*>(cinfo->src);
  const std::span<const std::uint8_t> next = src->source->NextBytes();
  if (next.empty()) {
    // Our error manager takes this warning for an error; the end-of-image marker only keeps
    // libjpeg sound should a warning ever come back.
    static const JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->pub.next_input_byte = kEndOfImage;
    src->pub.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
  }
  src->pub.next_input_byte = next.data();
  src->pub.bytes_in_buffer = next.size();
  return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
  jpeg_source_mgr& pub = *cinfo->src;
  // A skip may span several pieces: to skip 1000 bytes with 300 buffered, 700 remain for the next
  // piece. A zero or negative count changes nothing.
  while (count > static_cast<long>(pub.bytes_in_buffer)) {
    count -= static_cast<long>(pub.bytes_in_buffer);
    FillInputBuffer(cinfo);
  }
  if (count <= 0) return;
  pub.next_input_byte += count;
  pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

}  // namespace

// cinfo points at `errors`, `progress` and `stream` beside it, so this object must not move in
// memory; the reader holds it by pointer.
struct JpegReader::State {
  jpeg_decompress_struct cinfo{};
  JpegErrorManager errors{};
  jpeg_progress_mgr progress{};
  StreamSource stream{};
  JpegInfo info;
  bool rgba = false;
  std::optional<JpegPlaneLayout> layout;
  bool created = false;
  bool started = false;
  std::vector<JSAMPROW> rows;

  // Destroys the decompressor only if it was created, which also covers a constructor that failed
  // halfway.
  ~State() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

// libjpeg reads straight from `bytes`, which must therefore outlive the reader.
JpegReader::JpegReader(std::span<const std::uint8_t> bytes) : JpegReader(bytes, nullptr) {}

JpegReader::JpegReader(JpegByteSource& source) : JpegReader({}, &source) {}

JpegReader::JpegReader(std::span<const std::uint8_t> bytes, JpegByteSource* source)
    : m_state(std::make_unique<State>()) {
  State& s = *m_state;
  s.cinfo.err = InstallJpegErrorManager(s.errors);
  if (!GuardJpeg(s.errors, [&] {
        jpeg_create_decompress(&s.cinfo);
        s.created = true;
        // Set before the header is read, so that the limit already covers what the header and
        // saved markers allocate.
        s.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
        s.progress.progress_monitor = LimitScans;
        s.cinfo.progress = &s.progress;
        if (source) {
          s.stream.pub.init_source = InitSource;
          s.stream.pub.fill_input_buffer = FillInputBuffer;
          s.stream.pub.skip_input_data = SkipInputData;
          s.stream.pub.resync_to_restart = jpeg_resync_to_restart;
          s.stream.pub.term_source = TermSource;
          s.stream.source = source;
          s.cinfo.src = &s.stream.pub;
        } else {
          jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        }
        // Markers not asked for before jpeg_read_header are skipped. A marker's length field has
        // 16 bits, so a limit of 0xFFFF keeps each one whole.
        for (int n = 0; n < 16; ++n) jpeg_save_markers(&s.cinfo, JPEG_APP0 + n, 0xFFFF);
        jpeg_save_markers(&s.cinfo, JPEG_COM, 0xFFFF);
        jpeg_read_header(&s.cinfo, TRUE);
      }))
    RaiseJpegError(s.errors, kInvalid);

  JpegInfo& info = s.info;
  info.colorSpace = ColorSpaceOf(s.cinfo.jpeg_color_space);
  CheckImageSize("JPEG", s.cinfo.image_width, s.cinfo.image_height);
  info.width = static_cast<int>(s.cinfo.image_width);
  info.height = static_cast<int>(s.cinfo.image_height);
  info.components = s.cinfo.num_components;
  info.progressive = s.cinfo.progressive_mode != 0;
  for (int c = 0; c < s.cinfo.num_components; ++c)
    info.sampling.push_back({s.cinfo.comp_info[c].h_samp_factor, s.cinfo.comp_info[c].v_samp_factor});
  // Copied in file order out of libjpeg's memory.
  for (jpeg_saved_marker_ptr m = s.cinfo.marker_list; m != nullptr; m = m->next)
    info.markers.push_back({m->marker, std::vector<std::uint8_t>(m->data, m->data + m->data_length)});
  s.cinfo.out_color_space = info.colorSpace == JpegColorSpace::Grey ? JCS_GRAYSCALE : JCS_RGB;

  s.layout = PlaneLayoutOf(info.width, info.height, info.colorSpace, info.sampling);
  // What the library computed is what the planes are; a disagreement leaves them to ReadRows.
  for (int c = 0; s.layout && c < s.cinfo.num_components; ++c) {
    const jpeg_component_info& component = s.cinfo.comp_info[c];
    const JpegPlane& plane = s.layout->planes[static_cast<std::size_t>(c)];
    if (static_cast<int>(component.downsampled_width) != plane.width ||
        static_cast<int>(component.downsampled_height) != plane.height ||
        static_cast<int>(component.width_in_blocks) != plane.blocksWide ||
        static_cast<int>(component.height_in_blocks) != plane.blocksHigh)
      s.layout.reset();
  }
}

JpegReader::~JpegReader() = default;

const JpegInfo& JpegReader::Info() const noexcept { return m_state->info; }

int JpegReader::OutputComponents() const noexcept {
  if (m_state->rgba) return 4;
  return m_state->info.colorSpace == JpegColorSpace::Grey ? 1 : 3;
}

// Must come before the first read, because libjpeg sets up its colour conversion when
// decompression starts. Flag and colour space change together, so that OutputComponents matches
// the rows written.
void JpegReader::OutputRgba() noexcept {
  m_state->rgba = true;
  m_state->cinfo.out_color_space = JCS_EXT_RGBA;
}

int JpegReader::RowsRead() const noexcept {
  // Reading planes counts whole MCU rows, the last one past the image.
  return std::min(static_cast<int>(m_state->cinfo.output_scanline), m_state->info.height);
}

const std::optional<JpegPlaneLayout>& JpegReader::PlaneLayout() const noexcept { return m_state->layout; }

// Returns the number of rows written: fewer than maxRows at the image's end and 0 after it.
int JpegReader::ReadRows(std::span<std::uint8_t> out, std::size_t stride, int maxRows) {
  State& s = *m_state;
  const std::size_t rowBytes = static_cast<std::size_t>(s.info.width) * OutputComponents();
  const int wanted = std::min(maxRows, s.info.height - RowsRead());
  if (wanted <= 0) return 0;
  if (s.cinfo.raw_data_out) throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG rows asked for after planes");
  // The last row needs only its own bytes, not a whole stride: three rows of 10 RGB pixels at
  // stride 32 need 2 * 32 + 30 = 94.
  if (stride < rowBytes || out.size() < (wanted - 1) * stride + rowBytes)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG row buffer too small");
  s.rows.resize(static_cast<std::size_t>(wanted));
  for (int i = 0; i < wanted; ++i) s.rows[i] = out.data() + i * stride;

  int done = 0;
  if (!GuardJpeg(s.errors, [&] {
        if (!s.started) {
          // For a progressive file this call already reads all the scans, so the scan limit can
          // strike here, before any row exists.
          jpeg_start_decompress(&s.cinfo);
          s.started = true;
        }
        // libjpeg may return fewer rows than asked for, so `done` moves both the row pointers and
        // the remaining count along.
        while (done < wanted) {
          const auto got = jpeg_read_scanlines(&s.cinfo, s.rows.data() + done, static_cast<JDIMENSION>(wanted - done));
          if (got == 0) break;  // only a suspending source returns none, and ours never suspends
          done += static_cast<int>(got);
        }
      })) {
    if (s.cinfo.input_scan_number > kMaxScans) RaiseImageError("Invalid JPEG file: too many scans");
    RaiseJpegError(s.errors, kInvalid);
  }
  return done;
}

// Reads one whole row of MCUs: planes[c] must offer mcuRows divided by the plane's vertical ratio
// rows of PaddedWidth() bytes. At 2x2 that is 16 luma and 8 chroma rows, also for the image's
// last, partial band.
int JpegReader::ReadPlaneRows(std::uint8_t** const* planes) {
  State& s = *m_state;
  if (!s.layout) throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG sampling without planes");
  if (s.started && !s.cinfo.raw_data_out)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG planes asked for after rows");
  const int before = RowsRead();
  if (before >= s.info.height) return 0;
  if (!GuardJpeg(s.errors, [&] {
        if (!s.started) {
          // Takes effect only if set before jpeg_start_decompress, which then leaves out
          // upsampling and colour conversion.
          s.cinfo.raw_data_out = TRUE;
          jpeg_start_decompress(&s.cinfo);
          s.started = true;
        }
        // libjpeg takes non-const row arrays but only writes the rows.
        jpeg_read_raw_data(&s.cinfo, const_cast<JSAMPIMAGE>(planes), static_cast<JDIMENSION>(s.layout->mcuRows));
      })) {
    if (s.cinfo.input_scan_number > kMaxScans) RaiseImageError("Invalid JPEG file: too many scans");
    RaiseJpegError(s.errors, kInvalid);
  }
  // Counts image rows only, so the last band of a 100-row image gives 100 - 96 = 4 although 16
  // were decoded.
  return RowsRead() - before;
}

}  // namespace imaging
