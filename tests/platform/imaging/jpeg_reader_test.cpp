/*
 * Decodes JPEG files made in memory and checks header fields, pixels, markers and error texts.
 * Most tests go through DecodeJpeg, which reads the file in bands of rows; others drive a
 * JpegReader directly to choose RGBA output, a byte source or a buffer of the wrong size. Damaged
 * input is made by cutting or patching a good file, so each failure has one known cause.
 */
#include "imaging/jpeg_reader.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "image_error_of.h"
#include "image_fixtures.h"
#include "jpeg_test_support.h"
#include "win/vb_error.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::DecodeJpeg;
using image_fixtures::JpegSpec;
using image_fixtures::MakeJpeg;
using imaging::JpegColorSpace;

// Gives the message of a failed decode; the truncation test relies on the text being non-empty
// whenever decoding fails.
std::string ErrorOf(const Bytes& bytes) {
  return image_fixtures::ImageErrorOf([&] { DecodeJpeg(bytes); });
}

struct SamplingCase {
  const char* name;
  int components, h0, v0;
  JpegColorSpace space;
};

void PrintTo(const SamplingCase& c, std::ostream* os) { *os << c.name; }

class JpegReaderSampling : public testing::TestWithParam<SamplingCase> {};

// 37 x 21 is a multiple of neither 8 nor 16, so the last blocks are partly padding, and both sides
// stay below the 64 that PatternByte allows.
TEST_P(JpegReaderSampling, ReportsHeaderAndDecodesClose) {
  const SamplingCase& c = GetParam();
  const Bytes jpeg = MakeJpeg(JpegSpec{.width = 37, .height = 21, .components = c.components, .h0 = c.h0, .v0 = c.v0});
  const auto decoded = DecodeJpeg(jpeg);
  EXPECT_EQ(decoded.info.width, 37);
  EXPECT_EQ(decoded.info.height, 21);
  EXPECT_EQ(decoded.info.components, c.components);
  EXPECT_EQ(decoded.info.colorSpace, c.space);
  EXPECT_FALSE(decoded.info.progressive);
  ASSERT_EQ(decoded.info.sampling.size(), static_cast<std::size_t>(c.components));
  EXPECT_EQ(decoded.info.sampling[0].horizontal, c.h0);
  EXPECT_EQ(decoded.info.sampling[0].vertical, c.v0);
  // Checks the components after the first; a grey file has none, so the loop does not run.
  for (std::size_t i = 1; i < decoded.info.sampling.size(); ++i) {
    EXPECT_EQ(decoded.info.sampling[i].horizontal, 1);
    EXPECT_EQ(decoded.info.sampling[i].vertical, 1);
  }
  ASSERT_EQ(decoded.components, c.components);
  Bytes expected;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x)
      for (int k = 0; k < c.components; ++k) expected.push_back(image_fixtures::PatternByte(x, y, k));
  // JPEG is lossy, so the decoded pattern is compared by its mean difference and not for equality.
  EXPECT_LT(image_fixtures::MeanDifference(decoded.pixels, expected), 4.0);
}

TEST_P(JpegReaderSampling, RgbaRowsAreTheSameSamplesOpaque) {
  const SamplingCase& c = GetParam();
  const Bytes jpeg = MakeJpeg(JpegSpec{.width = 37, .height = 21, .components = c.components, .h0 = c.h0, .v0 = c.v0});
  const auto samples = DecodeJpeg(jpeg);
  imaging::JpegReader reader(jpeg);
  // Chosen before the first row is read; from then on a pixel takes 4 bytes, which the buffer size
  // and stride below count on.
  reader.OutputRgba();
  ASSERT_EQ(reader.OutputComponents(), 4);
  Bytes rgba(37 * 21 * 4);
  ASSERT_EQ(reader.ReadRows(rgba, 37 * 4, 21), 21);
  Bytes expected;
  for (std::size_t i = 0; i < samples.pixels.size(); i += static_cast<std::size_t>(c.components)) {
    // A grey sample is repeated for R, G and B, a colour pixel gives its three samples in turn;
    // alpha is 255 in both.
    for (int k = 0; k < 3; ++k) expected.push_back(samples.pixels[i + (c.components == 3 ? k : 0)]);
    expected.push_back(255);
  }
  EXPECT_TRUE(rgba == expected);
}

// The case names become part of the test names, where googletest takes only letters, digits and
// underscores, hence "Ycc420" without colons.
INSTANTIATE_TEST_SUITE_P(Cases, JpegReaderSampling,
                         testing::Values(SamplingCase{"Ycc420", 3, 2, 2, JpegColorSpace::YCbCr},
                                         SamplingCase{"Ycc422", 3, 2, 1, JpegColorSpace::YCbCr},
                                         SamplingCase{"Ycc444", 3, 1, 1, JpegColorSpace::YCbCr},
                                         SamplingCase{"Grey", 1, 1, 1, JpegColorSpace::Grey}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(JpegReader, ReadsProgressiveLikeBaseline) {
  const Bytes baseline = MakeJpeg(JpegSpec{.width = 40, .height = 30});
  const Bytes progressive = MakeJpeg(JpegSpec{.width = 40, .height = 30, .progressive = true});
  const auto a = DecodeJpeg(baseline);
  // Read one row at a time, so this also shows that a progressive file can be taken in the
  // smallest bands.
  const auto b = DecodeJpeg(progressive, 1);
  EXPECT_TRUE(b.info.progressive);
  // The same quantised coefficients, only ordered in scans: identical pixels.
  EXPECT_EQ(a.pixels, b.pixels);
}

TEST(JpegReader, BandSizeDoesNotChangeThePixels) {
  const Bytes jpeg = MakeJpeg(JpegSpec{.width = 19, .height = 33});
  const auto whole = DecodeJpeg(jpeg, 33);
  // 5 does not divide 33, so its last band has only 3 rows; 100 asks for more rows than the image
  // has.
  for (int band : {1, 2, 5, 16, 100}) EXPECT_EQ(DecodeJpeg(jpeg, band).pixels, whole.pixels) << band;
}

// Gives a file in pieces of `piece` bytes, then the end, as a file still being written would.
class PiecewiseSource final : public imaging::JpegByteSource {
 public:
  // Keeps a reference to the bytes, so the vector must outlive the source.
  PiecewiseSource(const Bytes& bytes, std::size_t piece) : m_bytes(bytes), m_piece(piece) {}
  std::span<const std::uint8_t> NextBytes() noexcept override {
    // Never more than what is left, so `m_at` stops at the size and later calls return an empty
    // span, which means the end. Ten bytes in pieces of 4 come as 4, 4, 2 and then nothing.
    const std::size_t size = std::min(m_piece, m_bytes.size() - m_at);
    const std::span<const std::uint8_t> next(m_bytes.data() + m_at, size);
    m_at += size;
    return next;
  }

 private:
  const Bytes& m_bytes;
  std::size_t m_piece;
  std::size_t m_at = 0;
};

TEST(JpegReader, ReadsFromASourceAsFromMemory) {
  for (const bool progressive : {false, true}) {
    const Bytes jpeg = MakeJpeg(JpegSpec{.width = 29, .height = 40, .progressive = progressive});
    const auto whole = DecodeJpeg(jpeg, 40);
    // Pieces of 1 and 3 bytes split markers and their length fields between calls, so the reader
    // has to carry on in the middle of a field.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      PiecewiseSource source(jpeg, piece);
      imaging::JpegReader reader(source);
      EXPECT_EQ(reader.Info().progressive, progressive);
      Bytes pixels(29 * 40 * 3);
      ASSERT_EQ(reader.ReadRows(pixels, 29 * 3, 40), 40);
      EXPECT_EQ(pixels, whole.pixels) << piece << (progressive ? " progressive" : "");
    }
  }
}

TEST(JpegReader, ASourceThatEndsEarlyIsATruncatedFile) {
  const Bytes jpeg = MakeJpeg(JpegSpec{.width = 32, .height = 32});
  // Nothing at all, a cut near the start and a cut near the end must all give the same message.
  // From memory an empty file is reported as invalid instead, as RejectsWhatIsNoJpeg shows.
  for (const std::size_t length : {std::size_t{0}, std::size_t{100}, jpeg.size() - 40}) {
    const Bytes cut = image_fixtures::Prefix(jpeg, length);
    EXPECT_EQ(image_fixtures::ImageErrorOf([&] {
                PiecewiseSource source(cut, 16);
                imaging::JpegReader reader(source);
                Bytes pixels(32 * 32 * 3);
                reader.ReadRows(pixels, 32 * 3, 32);
              }),
              "Truncated JPEG file")
        << length;
  }
}

TEST(JpegReader, KeepsApplicationAndCommentMarkersInOrder) {
  const std::string exif = std::string("Exif\0\0", 6) + "II*\0fake";
  // The longest payload a marker can carry: 14 + 65519 = 65533 bytes, as the 16-bit length field
  // also counts its own two bytes. The explicit 14 keeps the zero byte inside the literal.
  const std::string icc = std::string("ICC_PROFILE\0\x01\x01", 14) + std::string(65519, '\x5A');
  const std::string comment = "made by a test";
  // 0xFE stands before 0xED, so a reader that sorted markers by code or kept comments apart would
  // fail.
  const Bytes jpeg = MakeJpeg(JpegSpec{.markers = {{0xE1, exif}, {0xE2, icc}, {0xFE, comment}, {0xED, "Photoshop"}}});
  const imaging::JpegReader reader(jpeg);
  const auto& markers = reader.Info().markers;
  ASSERT_EQ(markers.size(), 5u);
  EXPECT_EQ(markers[0].code, 0xE0);  // libjpeg's own JFIF header comes first
  const std::pair<int, std::string> expected[] = {{0xE1, exif}, {0xE2, icc}, {0xFE, comment}, {0xED, "Photoshop"}};
  // Shifted by one to step over the JFIF header at index 0.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(markers[i + 1].code, expected[i].first);
    EXPECT_EQ(std::string(markers[i + 1].data.begin(), markers[i + 1].data.end()), expected[i].second);
  }
}

TEST(JpegReader, RejectsCmyk) {
  EXPECT_EQ(ErrorOf(MakeJpeg(JpegSpec{.components = 4})), "CMYK JPEG files are not supported");
}

TEST(JpegReader, RejectsWhatIsNoJpeg) {
  // rfind with position 0 tests for a prefix, leaving the rest of the message open.
  EXPECT_EQ(ErrorOf(Bytes{}).rfind("Invalid JPEG file: ", 0), 0u);
  // 0x47 and 0x49 are the leading 'G' and 'I'.
  EXPECT_EQ(ErrorOf(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}),
            "Invalid JPEG file: Not a JPEG file: starts with 0x47 0x49");
}

// Sets the frame size in the SOF0 marker of a fixture.
Bytes WithFrameSize(Bytes jpeg, int width, int height) {
  // Starts after the two-byte start-of-image marker; the bound keeps the writes at i + 5 to i + 8
  // inside the file.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      // After the marker come two bytes of length and one of precision, then height before width,
      // high byte first: 20000 is stored as 0x4E 0x20.
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[i + 6] = static_cast<std::uint8_t>(height);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[i + 8] = static_cast<std::uint8_t>(width);
      return jpeg;
    }
  // Only records the failure; the file goes back unchanged and the calling test runs on.
  ADD_FAILURE() << "no SOF0";
  return jpeg;
}

// Only the header claims the size, the data stays that of a small image. 65500 is the largest side
// libjpeg itself accepts, so there the refusal has to come from the reader's own limit. A zero
// width gets the general invalid-file message.
TEST(JpegReader, RefusesAbsurdSizesBeforeDecoding) {
  const Bytes jpeg = MakeJpeg(JpegSpec{});
  EXPECT_EQ(ErrorOf(WithFrameSize(jpeg, 20000, 20000)), "JPEG image too large (20000 x 20000 pixels)");
  EXPECT_EQ(ErrorOf(WithFrameSize(jpeg, 65500, 65500)), "JPEG image too large (65500 x 65500 pixels)");
  EXPECT_EQ(ErrorOf(WithFrameSize(jpeg, 0, 24)).rfind("Invalid JPEG file: ", 0), 0u);
}

TEST(JpegReader, CorruptEntropyDataIsAnError) {
  Bytes jpeg = MakeJpeg(JpegSpec{.width = 64, .height = 64});
  // An end-of-image marker in the middle of the scan data cuts it short.
  const std::size_t middle = jpeg.size() - 200;
  // Overwrites two bytes without changing the length. In scan data 0xFF followed by a nonzero byte
  // is a marker, so decoding meets the end of the image too soon. libjpeg only warns about this
  // and would fill in the rest; the reader must turn the warning into an error.
  jpeg[middle] = 0xFF;
  jpeg[middle + 1] = 0xD9;
  EXPECT_EQ(ErrorOf(jpeg), "Invalid JPEG file: Corrupt JPEG data: premature end of data segment");
}

TEST(JpegReader, EveryTruncationFailsCleanly) {
  for (bool progressive : {false, true}) {
    const Bytes jpeg = MakeJpeg(JpegSpec{.width = 16, .height = 16, .progressive = progressive});
    // Stops at three bytes short of the whole file: a cut that takes only the two-byte end marker,
    // or part of it, leaves the scan data complete and is not tested here.
    for (std::size_t length = 0; length + 2 < jpeg.size(); ++length)
      EXPECT_NE(ErrorOf(image_fixtures::Prefix(jpeg, length)), "") << length << (progressive ? " progressive" : "");
  }
}

TEST(JpegReader, RowBufferMustHoldTheRows) {
  const Bytes jpeg = MakeJpeg(JpegSpec{.width = 10, .height = 10});
  imaging::JpegReader reader(jpeg);
  // One byte short: two rows of 10 RGB pixels need 60 bytes and this holds 59.
  Bytes small(10 * 3 * 2 - 1);
  EXPECT_THROW(reader.ReadRows(small, 30, 2), win::VbError);
  // Here the buffer is large enough for one row, but a stride of 29 is less than the 30 bytes of a
  // row.
  EXPECT_THROW(reader.ReadRows(std::span(small), 29, 1), win::VbError);
}

}  // namespace
