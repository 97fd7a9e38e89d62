/*
 * Compresses an image through libjpeg into one growing vector that becomes the finished file. The
 * constructor sets up the codec and writes the opening markers. After that the input mode fixes
 * the route: WriteRows until the image is full and then Finish, or one FinishFrom, which lets
 * libjpeg pull quantised blocks through a callback posing as its own array access. Compression
 * runs inside GuardJpeg, whose false result becomes an exception once libjpeg's frames are gone.
 * On both routes the watch is given the new part of the vector as it fills.
 */
#include "imaging/jpeg_writer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "imaging/image_error.h"
#include "imaging/image_limits.h"
#include "imaging/jpeg_error.h"
#include "win/vb_error.h"

namespace imaging {

namespace {

constexpr const char* kCannotWrite = "Cannot write JPEG";
constexpr std::size_t kFirstBufferSize = 64 * 1024;

// A destination that grows one vector, so the finished file needs no further copy.
struct VectorDestination {
  // Must stay the first member: the callbacks get a pointer to it from cinfo->dest and cast that
  // back to the whole structure.
  jpeg_destination_mgr pub;
  std::vector<std::uint8_t>* out;
};

// The vector's size, not its capacity, is the buffer, so until TermDestination runs size() also
// counts bytes that hold no output yet.
void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->out->resize(kFirstBufferSize);
  dest->pub.next_output_byte = dest->out->data();
  dest->pub.free_in_buffer = dest->out->size();
}

// Called when the buffer is full, so its whole size counts as used. With 65536 bytes used it grows
// to 131072, and writing goes on at offset 65536 with 65536 free.
boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  const std::size_t used = dest->out->size();
  bool grown = true;
  // An exception must not unwind through libjpeg's C frames, so the failure is only noted here and
  // then leaves by libjpeg's own error route.
  try {
    dest->out->resize(used * 2);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // The jump back must not leave from inside the handler.
  if (!grown) {
    cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
    cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
  }
  // resize may have moved the storage, so the old pointer cannot be used again.
  dest->pub.next_output_byte = dest->out->data() + used;
  dest->pub.free_in_buffer = dest->out->size() - used;
  return TRUE;
}

// Cuts off the unused tail: a buffer of 131072 bytes with 31072 free becomes a file of 100000.
// From here on size() is the file's length.
void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->out->resize(dest->out->size() - dest->pub.free_in_buffer);
}

// The terminating zero takes part in the comparison, so "JFIF" needs five matching bytes and a
// payload of at least that length. A JFXX marker, also an APP0, does not count.
bool HasMarker(const std::vector<JpegMarker>& markers, int code, const char* signature) {
  const std::size_t length = std::strlen(signature) + 1;  // with its terminating zero
  return std::any_of(markers.begin(), markers.end(), [&](const JpegMarker& m) {
    return m.code == code && m.data.size() >= length && std::memcmp(m.data.data(), signature, length) == 0;
  });
}

// What the coefficient controller takes for a component's whole-image array: the writer and
// the component, whose block rows come from the caller as the controller reaches them.
struct CoefficientArray {
  JpegWriter::State* state = nullptr;
  int component = 0;
};

JBLOCKARRAY AccessBlockRows(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION firstRow, JDIMENSION rows,
                            boolean writable);

}  // namespace

// libjpeg keeps pointers to the error manager, the destination and the arrays in here, so the
// state has to stay at one address for the writer's whole life.
struct JpegWriter::State {
  jpeg_compress_struct cinfo{};
  JpegErrorManager errors{};
  VectorDestination destination{};
  std::vector<std::uint8_t> output;
  std::vector<JSAMPROW> rows;
  std::size_t rowBytes = 0;
  OutputWatch watch;
  std::size_t told = 0;  // bytes the watch has been given
  bool created = false;
  JpegWriterInput input = JpegWriterInput::Rows;
  std::array<CoefficientArray, MAX_COMPONENTS> arrays{};
  // The addresses of `arrays` under libjpeg's handle type. libjpeg only passes them back to
  // AccessBlockRows, which casts them to what they are.
  std::array<jvirt_barray_ptr, MAX_COMPONENTS> arrayHandles{};
  // The row pointers handed to libjpeg; a component has at most MAX_SAMP_FACTOR block rows in one
  // MCU row.
  std::array<std::array<JBLOCKROW, MAX_SAMP_FACTOR>, MAX_COMPONENTS> blockRows{};
  // Borrowed from the caller, and set only while FinishFrom runs.
  const BlockRowSource* source = nullptr;
  // What the block source or the watch threw inside a callback, kept until FinishFrom can throw it
  // again.
  std::exception_ptr sourceFailure;

  // Gives the watch what libjpeg has put out since it was last told.
  void TellWatch(std::size_t made) {
    // `made` counts from the start of the file: with 1000 told and 5000 made, the watch gets the
    // 4000 bytes from offset 1000. `told` moves on only after the watch has returned.
    if (!watch || made == told) return;
    watch(std::span<const std::uint8_t>(output).subspan(told, made - told));
    told = made;
  }

  ~State() {
    if (created) jpeg_destroy_compress(&cinfo);
  }
};

namespace {

// Stands in for libjpeg's virtual array access. Instead of finding rows in a stored array, it asks
// the block source for each one and returns a table of the pointers it got.
JBLOCKARRAY AccessBlockRows(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION firstRow, JDIMENSION rows, boolean) {
  const auto* coefficients = reinterpret_cast<const CoefficientArray*>(array);
  JpegWriter::State& s = *coefficients->state;
  const int c = coefficients->component;
  const int blocksHigh = static_cast<int>(s.cinfo.comp_info[c].height_in_blocks);
  bool failed = s.source == nullptr || rows > MAX_SAMP_FACTOR;
  // The first component of an MCU row is asked for once the row before is coded.
  if (!failed && c == 0) {
    try {
      // The write position gives the bytes made so far; output.size() would include the free part
      // of the buffer.
      s.TellWatch(static_cast<std::size_t>(s.destination.pub.next_output_byte - s.output.data()));
    } catch (...) {
      s.sourceFailure = std::current_exception();
      failed = true;
    }
  }
  // With 5 block rows and 2 to an MCU row, the third request is for rows 4 and 5; row 5 is clamped
  // to 4, so the source is never asked for a row it lacks.
  for (JDIMENSION i = 0; i < rows && !failed; ++i) {
    // Rows below the image are never read: the controller codes dummy blocks there.
    const int row = std::min(static_cast<int>(firstRow + i), blocksHigh - 1);
    try {
      s.blockRows[c][i] = reinterpret_cast<JBLOCKROW>(const_cast<std::int16_t*>((*s.source)(c, row)));
    } catch (...) {
      s.sourceFailure = std::current_exception();
      failed = true;
    }
  }
  // Left only once the handler above is done with its exception.
  if (failed) {
    // This code shows only when no exception was stored, as with a null source; otherwise
    // FinishFrom throws the stored one.
    cinfo->err->msg_code = JERR_BAD_BUFFER_MODE;
    cinfo->err->error_exit(cinfo);
  }
  return s.blockRows[c].data();
}

}  // namespace

JpegWriter::JpegWriter(const JpegWriteSettings& settings, OutputWatch watch, JpegWriterInput input)
    : m_state(std::make_unique<State>()) {
  // Negative sizes become 0 first, since -1 cast to an unsigned type would turn into a huge
  // number.
  CheckImageSize("JPEG", static_cast<std::uint64_t>(std::max(settings.width, 0)),
                 static_cast<std::uint64_t>(std::max(settings.height, 0)));
  if (settings.quality < 1 || settings.quality > 100)
    RaiseImageError("JPEG quality " + std::to_string(settings.quality) + " outside 1 to 100");
  const bool grey = settings.colorSpace == JpegColorSpace::Grey;
  const int components = grey ? 1 : 3;
  if (!settings.sampling.empty() && static_cast<int>(settings.sampling.size()) != components)
    RaiseImageError("JPEG sampling given for " + std::to_string(settings.sampling.size()) + " components, not " +
                    std::to_string(components));

  State& s = *m_state;
  s.input = input;
  s.rowBytes = static_cast<std::size_t>(settings.width) * components;
  s.watch = std::move(watch);
  s.destination.out = &s.output;
  s.destination.pub.init_destination = InitDestination;
  s.destination.pub.empty_output_buffer = EmptyOutputBuffer;
  s.destination.pub.term_destination = TermDestination;
  // The error manager goes in before jpeg_create_compress, which already reports through it; that
  // call clears most other fields, so the destination is set after it.
  s.cinfo.err = InstallJpegErrorManager(s.errors);
  if (!GuardJpeg(s.errors, [&] {
        jpeg_create_compress(&s.cinfo);
        s.created = true;
        s.cinfo.dest = &s.destination.pub;
        s.cinfo.image_width = static_cast<JDIMENSION>(settings.width);
        s.cinfo.image_height = static_cast<JDIMENSION>(settings.height);
        s.cinfo.input_components = components;
        s.cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
        // The defaults depend on the input colour space set above, and would store RGB input as
        // YCbCr. jpeg_set_colorspace then picks the stored space, but also resets the sampling
        // factors and header flags, so both are adjusted only after it.
        jpeg_set_defaults(&s.cinfo);
        jpeg_set_colorspace(&s.cinfo, grey                                         ? JCS_GRAYSCALE
                                      : settings.colorSpace == JpegColorSpace::Rgb ? JCS_RGB
                                                                                   : JCS_YCbCr);
        // TRUE limits the table entries to 255, as baseline JPEG requires.
        jpeg_set_quality(&s.cinfo, settings.quality, TRUE);
        for (std::size_t c = 0; c < settings.sampling.size(); ++c) {
          s.cinfo.comp_info[c].h_samp_factor = settings.sampling[c].horizontal;
          s.cinfo.comp_info[c].v_samp_factor = settings.sampling[c].vertical;
        }
        if (HasMarker(settings.markers, JPEG_APP0, "JFIF")) s.cinfo.write_JFIF_header = FALSE;
        if (HasMarker(settings.markers, JPEG_APP0 + 14, "Adobe")) s.cinfo.write_Adobe_marker = FALSE;
        if (input == JpegWriterInput::Rows) {
          jpeg_start_compress(&s.cinfo, TRUE);
        } else {
          for (int c = 0; c < s.cinfo.num_components; ++c) {
            s.arrays[c] = {&s, c};
            s.arrayHandles[c] = reinterpret_cast<jvirt_barray_ptr>(&s.arrays[c]);
          }
          // Replaced only after jpeg_create_compress has built the memory manager, and before
          // jpeg_finish_compress, which is when the arrays are read.
          s.cinfo.mem->access_virt_barray = AccessBlockRows;
          jpeg_write_coefficients(&s.cinfo, s.arrayHandles.data());
        }
        // libjpeg accepts markers only between the start of compression and the first image data.
        for (const JpegMarker& m : settings.markers)
          jpeg_write_marker(&s.cinfo, m.code, m.data.data(), static_cast<unsigned int>(m.data.size()));
      }))
    RaiseJpegError(s.errors, kCannotWrite);
}

JpegWriter::~JpegWriter() = default;

void JpegWriter::WriteRows(std::span<const std::uint8_t> in, std::size_t stride, int rows) {
  State& s = *m_state;
  if (s.input != JpegWriterInput::Rows)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG rows for coefficients");
  if (rows <= 0) return;
  // The last row needs no padding after it: 3 rows of 300 bytes at a stride of 304 need 2 * 304 +
  // 300 = 908 bytes.
  if (rows > static_cast<int>(s.cinfo.image_height - s.cinfo.next_scanline) || stride < s.rowBytes ||
      in.size() < (rows - 1) * stride + s.rowBytes)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG rows beyond the image or the buffer");
  s.rows.resize(static_cast<std::size_t>(rows));
  // libjpeg takes non-const rows but only reads them when compressing.
  for (int i = 0; i < rows; ++i) s.rows[i] = const_cast<JSAMPROW>(in.data() + i * stride);
  if (!GuardJpeg(s.errors, [&] { jpeg_write_scanlines(&s.cinfo, s.rows.data(), static_cast<JDIMENSION>(rows)); }))
    RaiseJpegError(s.errors, kCannotWrite);
  // libjpeg holds rows back until an MCU row is full, so a short band may give the watch nothing
  // new.
  s.TellWatch(static_cast<std::size_t>(s.destination.pub.next_output_byte - s.output.data()));
}

std::vector<std::uint8_t> JpegWriter::Finish() {
  State& s = *m_state;
  if (s.input != JpegWriterInput::Rows)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG rows for coefficients");
  if (s.cinfo.next_scanline < s.cinfo.image_height)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG finished before all rows were written");
  if (!GuardJpeg(s.errors, [&] { jpeg_finish_compress(&s.cinfo); })) RaiseJpegError(s.errors, kCannotWrite);
  s.TellWatch(s.output.size());
  // The vector is moved out, so the writer is spent after this.
  return std::move(s.output);
}

// Usable as soon as the writer is constructed, since the tables are filled there. Components may
// share a table, as Cb and Cr do by default.
std::array<std::uint16_t, 64> JpegWriter::QuantTable(int component) const {
  const State& s = *m_state;
  if (s.input != JpegWriterInput::Coefficients || component < 0 || component >= s.cinfo.num_components)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG quantisation table of no component");
  const JQUANT_TBL* table = s.cinfo.quant_tbl_ptrs[s.cinfo.comp_info[component].quant_tbl_no];
  std::array<std::uint16_t, 64> values{};
  std::copy(table->quantval, table->quantval + DCTSIZE2, values.begin());
  return values;
}

std::vector<std::uint8_t> JpegWriter::FinishFrom(const BlockRowSource& blockRow) {
  State& s = *m_state;
  if (s.input != JpegWriterInput::Coefficients)
    throw win::VbError(win::vbErrInvalidProcedureCall, "JPEG coefficients for rows");
  s.source = &blockRow;
  const bool done = GuardJpeg(s.errors, [&] { jpeg_finish_compress(&s.cinfo); });
  // Cleared before anything below can throw, so no pointer to the caller's function outlives the
  // call.
  s.source = nullptr;
  if (!done) {
    // The caller's own exception takes precedence over libjpeg's generic message, and the exchange
    // leaves none behind.
    if (s.sourceFailure) std::rethrow_exception(std::exchange(s.sourceFailure, nullptr));
    RaiseJpegError(s.errors, kCannotWrite);
  }
  s.TellWatch(s.output.size());
  return std::move(s.output);
}

}  // namespace imaging
