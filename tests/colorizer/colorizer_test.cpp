/*
 * Checks the Colorizer class directly, without COM, by running it on files in a scoped prefix and
 * comparing its output byte for byte with RecolorGif or ExpectedJpeg. A run sets the paths and the
 * tone, then calls Colorize; the object keeps these values for later runs. Much of the file
 * concerns JPEG chains, where a source that is the object's own last output is recoloured from
 * kept pixels instead of being decoded again. The expected value tells the two ways apart: a list
 * of all tones over the first photo means kept pixels, a single tone over the written file means a
 * fresh decode.
 */
#include "colorizer/colorizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "colorizer/gif_recolor.h"
#include "colorizer_fixtures.h"
#include "image_fixtures.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

namespace fs = std::filesystem;
using colorizer_fixtures::Bytes;
using colorizer_fixtures::ExpectedJpeg;
using colorizer_fixtures::FolderNames;
using colorizer_fixtures::PhotoJpeg;
using colorizer_fixtures::PhotoSpec;
using colorizer_fixtures::ReadFileBytes;
using colorizer_fixtures::WriteFileBytes;
using test_support::VbErrorOf;

// Neither tone is neutral and the two differ in every value, so a step left out or applied twice
// changes the pixels.
const ToneValues kFirst{-30.0, 1.5, 0.9};
const ToneValues kSecond{45.0, 0.7, 1.3};

// Holds a scoped prefix and the two standard sources, a GIF and a noisy JPEG. Files live in
// C:\work, which the first Put creates through WriteFileBytes; Put returns the Windows path, so it
// can be passed straight to Run as the source.
class ColorizerTest : public testing::Test {
 protected:
  // "C:\work\<name>" and its native file.
  static std::string WinPath(const std::string& name) { return "C:\\work\\" + name; }
  fs::path Native(const std::string& name) const { return m_prefix.DriveC() / "work" / name; }
  std::string Put(const std::string& name, const Bytes& bytes) const {
    WriteFileBytes(Native(name), bytes);
    return WinPath(name);
  }
  Bytes Get(const std::string& name) const { return ReadFileBytes(Native(name)); }

  static void Set(Colorizer& colorizer, const ToneValues& tone) {
    colorizer.Hue(tone.hue);
    colorizer.Saturation(tone.saturation);
    colorizer.Brightness(tone.brightness);
  }
  // Sets both paths and all three tone values, then runs. It leaves JpegQuality and KeepPixels
  // alone, so a test sets those beforehand, and an error from a setter or from Colorize passes
  // through to the caller.
  static void Run(Colorizer& colorizer, const std::string& source, const std::string& destination,
                  const ToneValues& tone) {
    colorizer.SourceFile(source);
    colorizer.DestinationFile(destination);
    Set(colorizer, tone);
    colorizer.Colorize();
  }

  test_support::ScopedPrefix m_prefix;
  const Bytes m_gif = image_fixtures::MakeGif(image_fixtures::GifSpec{});
  const Bytes m_photo = PhotoJpeg(PhotoSpec{});
};

TEST_F(ColorizerTest, PathsReadBackAndValuesStaySetBetweenRuns) {
  Colorizer colorizer;
  Run(colorizer, Put("a.gif", m_gif), WinPath("b.gif"), {120, 1, 1});
  EXPECT_EQ(colorizer.SourceFile(), WinPath("a.gif"));
  EXPECT_EQ(colorizer.DestinationFile(), WinPath("b.gif"));
  EXPECT_EQ(Get("b.gif"), RecolorGif(m_gif, ColorTransform({120, 1, 1})));

  // The colour band's pattern: only the run again, values as they were.
  colorizer.DestinationFile(WinPath("c.gif"));
  colorizer.Colorize();
  EXPECT_EQ(Get("c.gif"), Get("b.gif"));
}

TEST_F(ColorizerTest, NeutralValuesStillWriteTheFile) {
  Colorizer colorizer;
  Run(colorizer, Put("a.gif", m_gif), WinPath("b.gif"), {0, 1, 1});
  // With a neutral tone the GIF comes out byte for byte as it went in.
  EXPECT_EQ(Get("b.gif"), m_gif);
  Run(colorizer, Put("a.jpg", m_photo), WinPath("b.jpg"), {0, 1, 1});
  // A JPEG is encoded again even with a neutral tone, so the expected file is a decode and encode
  // with no steps at quality 75, not the source bytes.
  EXPECT_EQ(Get("b.jpg"), ExpectedJpeg(m_photo, {}, 75));
}

// GIF data sent to a .jpg name must still come out as a GIF, so the format follows the source's
// content and not the destination's extension.
TEST_F(ColorizerTest, WritesTheSourcesFormatWhateverTheDestinationIsCalled) {
  Colorizer colorizer;
  Run(colorizer, Put("a.gif", m_gif), WinPath("b.jpg"), kFirst);
  EXPECT_EQ(Get("b.jpg"), RecolorGif(m_gif, ColorTransform(kFirst)));
}

TEST_F(ColorizerTest, ValuesOutsideTheirRangesAreRefusedAndTheOldValueStays) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  Colorizer colorizer;
  const auto refused = [](const std::function<void()>& set) {
    return VbErrorOf(set).number == win::vbErrInvalidPropertyValue;
  };
  // The accepted range is 0 to 4 with both ends included: -0.01 and 4.01 lie just outside, and 0.0
  // and 4.0 are accepted below. NaN is listed because it compares false with both limits, so a
  // check written as "less than or greater than" would let it through.
  for (const double bad : {-0.01, 4.01, nan, inf}) {
    EXPECT_TRUE(refused([&] { colorizer.Saturation(bad); })) << bad;
    EXPECT_TRUE(refused([&] { colorizer.Brightness(bad); })) << bad;
  }
  // For hue the refused values tried are not finite; no upper or lower limit is tested.
  EXPECT_TRUE(refused([&] { colorizer.Hue(nan); }));
  EXPECT_TRUE(refused([&] { colorizer.Hue(-inf); }));
  for (const int bad : {0, -1, 101, 32767}) EXPECT_TRUE(refused([&] { colorizer.JpegQuality(bad); })) << bad;

  for (const double good : {0.0, 4.0}) {
    EXPECT_NO_THROW(colorizer.Saturation(good));
    EXPECT_NO_THROW(colorizer.Brightness(good));
  }
  EXPECT_NO_THROW(colorizer.JpegQuality(1));
  EXPECT_NO_THROW(colorizer.JpegQuality(100));

  // Shows that a refused value does not replace the old one: after the refusals a further run must
  // write the same file as the run with kFirst.
  Colorizer checked;
  Run(checked, Put("a.gif", m_gif), WinPath("b.gif"), kFirst);
  EXPECT_TRUE(refused([&] { checked.Saturation(7.0); }));
  EXPECT_TRUE(refused([&] { checked.Hue(nan); }));
  checked.DestinationFile(WinPath("c.gif"));
  checked.Colorize();
  EXPECT_EQ(Get("c.gif"), Get("b.gif"));
}

TEST_F(ColorizerTest, JpegQualityIs75UntilSet) {
  Colorizer byDefault;
  Run(byDefault, Put("a.jpg", m_photo), WinPath("default.jpg"), kFirst);
  EXPECT_EQ(Get("default.jpg"), ExpectedJpeg(m_photo, {kFirst}, 75));

  Colorizer chosen;
  chosen.JpegQuality(40);
  // Reads the a.jpg that the run above put there, so the two outputs differ by quality alone.
  Run(chosen, WinPath("a.jpg"), WinPath("chosen.jpg"), kFirst);
  EXPECT_EQ(Get("chosen.jpg"), ExpectedJpeg(m_photo, {kFirst}, 40));
  EXPECT_NE(Get("chosen.jpg"), Get("default.jpg"));
}

TEST_F(ColorizerTest, SourceAndDestinationMayBeTheSameFile) {
  image_fixtures::PngSpec png;
  // Colour type 6 is RGB with alpha, so the PNG case covers pixels with an alpha channel.
  png.colorType = 6;
  const Bytes pngBytes = image_fixtures::MakePng(png);
  const Bytes bmpBytes = image_fixtures::MakeBmp(image_fixtures::BmpSpec{});
  for (const auto& [name, bytes] : {std::pair{"x.gif", m_gif}, std::pair{"x.jpg", m_photo},
                                    std::pair{"x.png", pngBytes}, std::pair{"x.bmp", bmpBytes}}) {
    Colorizer inPlace, elsewhere;
    const std::string path = Put(name, bytes);
    // The run to a separate file comes first, because the run in place overwrites the source that
    // both need.
    Run(elsewhere, path, WinPath(std::string("copy-") + name), kFirst);
    Run(inPlace, path, path, kFirst);
    EXPECT_EQ(Get(name), Get(std::string("copy-") + name)) << name;
    // Without this check, a run that left the file untouched in both places would pass.
    EXPECT_NE(Get(name), bytes) << name;
  }
}

// The theme editor's chain: step 1 reads FrontPage's copy, every later step reads what the step
// before wrote. The kept pixels make the result one encode of all steps applied in turn.
TEST_F(ColorizerTest, AChainOnAJpegDecodesOnceAndEncodesOnce) {
  // The list includes a neutral step, which must neither break the chain nor cost a further
  // encode.
  const std::vector<ToneValues> steps = {kFirst, kSecond, {0, 1, 1}, {170, 1.1, 0.95}, {-90, 2, 1}};
  Colorizer colorizer;
  colorizer.JpegQuality(85);
  Run(colorizer, Put("cache.jpg", m_photo), WinPath("work.jpg"), steps[0]);
  const Bytes afterFirst = Get("work.jpg");
  EXPECT_EQ(afterFirst, ExpectedJpeg(m_photo, {steps[0]}, 85));
  for (std::size_t k = 1; k < steps.size(); ++k) {
    colorizer.SourceFile(colorizer.DestinationFile());
    Set(colorizer, steps[k]);
    colorizer.Colorize();
    // The end is exclusive, so k + 1 includes the current step: at k = 2 the list holds steps 0, 1
    // and 2. The expected file always starts from the original photo, so a single decode of
    // work.jpg along the way would show up as a mismatch.
    const std::vector<ToneValues> soFar(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k + 1));
    ASSERT_EQ(Get("work.jpg"), ExpectedJpeg(m_photo, soFar, 85)) << "step " << k + 1;
  }

  EXPECT_EQ(FolderNames(Native("")), (std::vector<std::string>{"cache.jpg", "work.jpg"})) << "nothing left behind";

  // Decoding the written file again instead would have given another result.
  Colorizer fresh;
  fresh.JpegQuality(85);
  // The fresh object did not write again.jpg, so it has to decode pixels that already went through
  // one lossy encode. The difference shows that the comparisons above can detect a second
  // generation.
  Run(fresh, Put("again.jpg", afterFirst), WinPath("again-out.jpg"), steps[1]);
  EXPECT_NE(Get("again-out.jpg"), ExpectedJpeg(m_photo, {steps[0], steps[1]}, 85));
}

TEST_F(ColorizerTest, AChainToAnotherDestinationUsesTheKeptPixelsToo) {
  Colorizer colorizer;
  Run(colorizer, Put("s.jpg", m_photo), WinPath("d1.jpg"), kFirst);
  // The second run reads d1.jpg, which this object has just written. Expecting both tones over
  // m_photo shows that the kept pixels serve even when the destination changes.
  Run(colorizer, WinPath("d1.jpg"), WinPath("d2.jpg"), kSecond);
  EXPECT_EQ(Get("d2.jpg"), ExpectedJpeg(m_photo, {kFirst, kSecond}, 75));
}

TEST_F(ColorizerTest, AnInstanceKeepingNothingWritesTheSameFilesAndDecodesEachSource) {
  // Large enough for the threads, whose bands then hold the pixels only while they pass.
  PhotoSpec large;
  large.width = 900;
  large.height = 500;
  const Bytes photo = PhotoJpeg(large);
  Colorizer colorizer;
  // With keeping switched off, the object's own output is an ordinary source. The second
  // expectation therefore starts from the bytes of d1.jpg with kSecond alone, where a chain would
  // start from the photo with both tones.
  colorizer.KeepPixels(false);
  Run(colorizer, Put("s.jpg", photo), WinPath("d1.jpg"), kFirst);
  const Bytes first = Get("d1.jpg");
  EXPECT_EQ(first, ExpectedJpeg(photo, {kFirst}, 75));
  Run(colorizer, WinPath("d1.jpg"), WinPath("d2.jpg"), kSecond);
  EXPECT_EQ(Get("d2.jpg"), ExpectedJpeg(first, {kSecond}, 75));
}

TEST_F(ColorizerTest, ASourceChangedSinceItWasWrittenIsDecodedAfresh) {
  const Bytes other = PhotoJpeg(PhotoSpec{64, 48, 70});
  const std::vector<std::pair<const char*, std::function<void(const fs::path&, const Bytes&)>>> changes = {
      {"rewritten with its own bytes", [](const fs::path& file, const Bytes& bytes) { WriteFileBytes(file, bytes); }},
      {"replaced by another image",
       [&](const fs::path& file, const Bytes&) {
         // Writing beside the file and renaming over it puts a different file under the old path,
         // instead of changing the existing one.
         WriteFileBytes(file.string() + ".new", other);
         fs::rename(file.string() + ".new", file);
       }},
  };
  for (const auto& [name, change] : changes) {
    Colorizer colorizer;
    Run(colorizer, Put("s.jpg", m_photo), WinPath("w.jpg"), kFirst);
    const Bytes written = Get("w.jpg");
    change(Native("w.jpg"), written);
    // Read after the change and before the run, because the run writes its result over the same
    // path.
    const Bytes now = Get("w.jpg");
    Run(colorizer, WinPath("w.jpg"), WinPath("w.jpg"), kSecond);
    EXPECT_EQ(Get("w.jpg"), ExpectedJpeg(now, {kSecond}, 75)) << name;
  }
}

TEST_F(ColorizerTest, AFailedStepDoesNotLeaveHalfRecolouredPixelsForTheNext) {
  Colorizer colorizer;
  Run(colorizer, Put("s.jpg", m_photo), WinPath("w.jpg"), kFirst);
  const Bytes written = Get("w.jpg");
  // The folder C:\missing does not exist, so this step fails after kFirst has succeeded, at a time
  // when the object may hold pixels for w.jpg.
  EXPECT_THROW(Run(colorizer, WinPath("w.jpg"), "C:\\missing\\w.jpg", kSecond), win::VbError);
  Run(colorizer, WinPath("w.jpg"), WinPath("next.jpg"), kSecond);
  // The expectation is a fresh decode of w.jpg with kSecond applied once. Pixels left over from
  // the failed step could carry kSecond already and would receive it a second time.
  EXPECT_EQ(Get("next.jpg"), ExpectedJpeg(written, {kSecond}, 75));
}

TEST_F(ColorizerTest, ColorizeNeedsBothPaths) {
  Colorizer colorizer;
  // Round 0 sets neither path and expects the source to be named, which fixes the order of the
  // checks; round 1 sets the source and leaves only the destination missing.
  for (int missing = 0; missing < 2; ++missing) {
    Colorizer c;
    if (missing == 1) c.SourceFile(Put("a.gif", m_gif));
    const auto raised = VbErrorOf([&] { c.Colorize(); });
    EXPECT_EQ(raised.number, win::vbErrInvalidProcedureCall);
    EXPECT_EQ(raised.description, missing == 0 ? "SourceFile is not set" : "DestinationFile is not set");
  }
}

// A JPEG whose frame header claims `width` x `height`.
Bytes WithJpegSize(Bytes jpeg, int width, int height) {
  // Starts after the two bytes of the start marker and takes the first FF C0 pair, the baseline
  // frame header. Length and precision fill the next three bytes, so height sits at i + 5 and
  // width at i + 7, high byte first: 60000 is stored as EA 60. The loop bound keeps these writes
  // inside the vector.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
      jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
      return jpeg;
    }
  throw std::runtime_error("no baseline frame header");
}

struct BadInput {
  const char* name;
  Bytes source;   // empty name below: no source file at all
  bool isFolder;  // the source path names a folder
  // The expected VB error number, compared exactly, while text need only occur somewhere in the
  // description.
  int number;
  const char* text;  // part of the description
};

TEST_F(ColorizerTest, BadInputRaisesAClearErrorAndLeavesTheDestinationAlone) {
  const Bytes photo = m_photo;
  image_fixtures::GifSpec badTransparency;
  badTransparency.frames[0].transparentIndex = 6;
  image_fixtures::JpegSpec cmyk;
  cmyk.components = 4;
  image_fixtures::PngSpec badPalette;
  badPalette.width = 3;
  badPalette.height = 1;
  badPalette.colorType = 3;
  badPalette.paletteEntries = 2;
  // The palette has two entries, so index 5 points past its end; the value 200 in the BMP below
  // does the same.
  badPalette.rows = {0, 1, 5};
  image_fixtures::BmpSpec badBmp;
  badBmp.bitCount = 8;
  badBmp.width = 4;
  badBmp.height = 1;
  badBmp.paletteEntries = 2;
  badBmp.pixels = {0, 1, 200, 0};
  const Bytes png = image_fixtures::MakePng(image_fixtures::PngSpec{});
  // The new header claims 65535 (00 00 FF FF) in both directions, with 8 bits per channel and
  // colour type 2, while the image data still belongs to the small picture.
  const Bytes hugePng =
      image_fixtures::ReplacePngChunk(png, "IHDR", {0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, 2, 0, 0, 0});
  const Bytes bmp = image_fixtures::MakeBmp(image_fixtures::BmpSpec{});
  // At minimum code size 2, code 4 clears the table and 5 ends the data, so these codes carry just
  // the pixels 0 and 1.
  const std::vector<colorizer_fixtures::LzwCode> twoPixels = {{4, 3}, {0, 3}, {1, 3}, {5, 3}};

  // Covers unknown formats, cut-off files, indexes without a colour, huge claimed sizes and a
  // folder as the source. In the GIF pixel index case, code 3 is valid LZW at minimum code size 2,
  // but the colour table has two entries, so the index itself must be refused.
  const std::vector<BadInput> cases = {
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, 481, "Not a GIF, JPEG, PNG or BMP image"},
      {"empty", {}, false, 481, "Not a GIF, JPEG, PNG or BMP image"},
      {"tiff", {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}, false, 481, "Not a GIF, JPEG, PNG or BMP image"},
      {"truncated gif", image_fixtures::Prefix(m_gif, m_gif.size() - 4), false, 481, "GIF"},
      {"gif transparency index", image_fixtures::MakeGif(badTransparency), false, 481, "transparency index"},
      {"gif pixel index", colorizer_fixtures::HandCodedGif(2, 2, 2, 1, {{4, 3}, {0, 3}, {3, 3}, {5, 3}}), false, 481,
       "GIF pixel index 3"},
      {"gif of 65535 x 65535", colorizer_fixtures::HandCodedGif(2, 2, 65535, 65535, twoPixels), false, 481, "65535"},
      {"truncated jpeg", image_fixtures::Prefix(photo, photo.size() / 2), false, 481, "JPEG"},
      {"cmyk jpeg", image_fixtures::MakeJpeg(cmyk), false, 481, "CMYK"},
      {"jpeg of 60000 x 60000", WithJpegSize(photo, 60000, 60000), false, 481, "too large"},
      {"truncated png", image_fixtures::Prefix(png, png.size() - 10), false, 481, "PNG"},
      {"png palette index", image_fixtures::MakePng(badPalette), false, 481, "PNG palette index out of range"},
      {"png of 65535 x 65535", hugePng, false, 481, "65535"},
      {"truncated bmp", image_fixtures::Prefix(bmp, bmp.size() - 5), false, 481, "BMP"},
      {"bmp palette index", image_fixtures::MakeBmp(badBmp), false, 481, "BMP palette index out of range"},
      {"a folder", {}, true, win::vbErrPathFileAccess, "Path/File access error"},
  };
  const Bytes previous = {'o', 'l', 'd'};
  for (const BadInput& c : cases) {
    const std::string source = c.isFolder ? WinPath("folder") : Put("bad.img", c.source);
    if (c.isFolder) fs::create_directories(Native("folder"));
    Put("dest.gif", previous);
    // Listed after the source and the old destination are in place, so a later difference can only
    // come from the run.
    const std::vector<std::string> before = FolderNames(Native(""));
    Colorizer colorizer;
    const auto raised = VbErrorOf([&] { Run(colorizer, source, WinPath("dest.gif"), kFirst); });
    EXPECT_EQ(raised.number, c.number) << c.name;
    EXPECT_NE(raised.description.find(c.text), std::string::npos) << c.name << ": " << raised.description;
    EXPECT_FALSE(raised.description.empty()) << c.name;
    // The destination must still hold its old bytes, so a failing run may neither truncate nor
    // replace it.
    EXPECT_EQ(Get("dest.gif"), previous) << c.name;
    EXPECT_EQ(FolderNames(Native("")), before) << c.name << ": a file was left behind";
  }
}

TEST_F(ColorizerTest, MissingFilesAndFoldersGiveTheFileErrors) {
  Colorizer colorizer;
  EXPECT_EQ(VbErrorOf([&] { Run(colorizer, WinPath("none.gif"), WinPath("out.gif"), kFirst); }).number,
            win::vbErrFileNotFound);
  // Here the source exists and the destination's folder does not, which must give a path error and
  // not the file error above.
  EXPECT_EQ(VbErrorOf([&] { Run(colorizer, Put("a.gif", m_gif), "C:\\no such folder\\out.gif", kFirst); }).number,
            win::vbErrPathNotFound);
}

}  // namespace
}  // namespace colorizer
