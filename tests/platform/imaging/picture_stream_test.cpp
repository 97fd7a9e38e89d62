/*
 * Checks that a PictureStream, given a file's bytes piece by piece, ends with the same picture as
 * LoadPicture gives for the finished file. Streamed appends from a second thread, waits for that
 * thread, and then calls Finish with the complete file. The file passed to Finish decides the
 * result: appended bytes that differ from it must not show in the picture, and a bad file must
 * raise the loader's error. The last test drops a stream without calling Finish.
 */
#include "imaging/picture_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "image_fixtures.h"
#include "vb_error_of.h"

namespace {

using image_fixtures::Bytes;
using image_fixtures::JpegSpec;
using image_fixtures::MakeJpeg;

// The name goes into each message because the callers run this in loops, where the line number
// alone would not tell which case failed.
void ExpectSamePicture(const imaging::Picture& actual, const imaging::Picture& expected, const std::string& name) {
  EXPECT_EQ(actual.format, expected.format) << name;
  EXPECT_EQ(actual.width, expected.width) << name;
  EXPECT_EQ(actual.height, expected.height) << name;
  EXPECT_EQ(actual.widthHimetric, expected.widthHimetric) << name;
  EXPECT_EQ(actual.heightHimetric, expected.heightHimetric) << name;
  // Compared inside EXPECT_TRUE, so a mismatch does not print pixel bytes into the log.
  EXPECT_TRUE(actual.rgba == expected.rgba) << name;
}

// Appends `bytes` from a thread of its own in pieces of `piece` bytes, as a writer would while
// the stream decodes, and finishes with `file`.
imaging::Picture Streamed(const Bytes& bytes, std::size_t piece, const Bytes& file, Bytes pixels = {}) {
  // The buffer is handed over for the stream to decode into. Its size and contents need not suit
  // the picture.
  imaging::PictureStream stream(std::move(pixels));
  std::thread writer([&] {
    // With no bytes the loop does not run and Append is not called at all, which is what the
    // "nothing" case below uses. The piece size must be above zero or the loop would not advance.
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      stream.Append(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
  });
  // Joining first means that all appends are done before Finish. It also keeps the thread from
  // outliving the locals it refers to, and a std::thread destroyed while joinable ends the
  // program.
  writer.join();
  return stream.Finish(file);
}

TEST(PictureStream, GivesWhatThePictureLoaderGivesForTheFinishedFile) {
  const struct {
    const char* name;
    Bytes file;
  } files[] = {
      {"4:2:0", MakeJpeg(JpegSpec{.width = 61, .height = 64})},
      {"4:4:4", MakeJpeg(JpegSpec{.width = 64, .height = 37, .h0 = 1, .v0 = 1})},
      {"grey", MakeJpeg(JpegSpec{.width = 33, .height = 50, .components = 1})},
      {"progressive", MakeJpeg(JpegSpec{.width = 48, .height = 48, .progressive = true})},
      {"gif", image_fixtures::MakeGif({.width = 6, .height = 5, .frames = {{.width = 6, .height = 5}}})},
      {"png", image_fixtures::MakePng({.width = 7, .height = 3})},
  };
  for (const auto& f : files) {
    const imaging::Picture expected = imaging::LoadPicture(f.file);
    // Pieces of one byte split each header and marker across calls, while the file's own size
    // delivers it in a single call.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{500}, f.file.size()})
      ExpectSamePicture(Streamed(f.file, piece, f.file), expected,
                        f.name + std::string(" in pieces of ") + std::to_string(piece));
  }
}

TEST(PictureStream, DecodesIntoPixelsOfAnySize) {
  const Bytes file = MakeJpeg(JpegSpec{.width = 40, .height = 24});
  const imaging::Picture expected = imaging::LoadPicture(file);
  // The picture needs 40 * 24 * 4 = 3840 bytes, so the buffers are empty, too small, exact and
  // twice too large. The comparison covers the length of rgba as well, and the 0x5A filling would
  // show wherever old bytes were left in the result.
  for (const std::size_t size : {std::size_t{0}, std::size_t{16}, expected.rgba.size(), expected.rgba.size() * 2})
    ExpectSamePicture(Streamed(file, 64, file, Bytes(size, 0x5A)), expected, std::to_string(size) + " bytes given");
}

TEST(PictureStream, BytesThatAreNotTheFinishedFileGiveWayToIt) {
  const Bytes file = MakeJpeg(JpegSpec{.width = 40, .height = 40});
  const imaging::Picture expected = imaging::LoadPicture(file);
  Bytes changed = file;
  // Flips one bit and keeps the length, so comparing sizes alone could not tell the two apart.
  changed[changed.size() / 2] ^= 0x10;
  Bytes longer = file;
  // The appended bytes begin with the whole valid file, so a decoder may already have a complete
  // picture before the extra byte arrives.
  longer.push_back(0);
  const struct {
    const char* name;
    Bytes appended;
  } cases[] = {
      {"a byte changed", changed},
      {"cut short", image_fixtures::Prefix(file, file.size() / 2)},
      {"a byte more", longer},
      {"nothing", {}},
      {"another image", MakeJpeg(JpegSpec{.width = 8, .height = 8})},
  };
  for (const auto& c : cases) ExpectSamePicture(Streamed(c.appended, 100, file), expected, c.name);
}

TEST(PictureStream, ABadFinishedFileRaisesAsThePictureLoaderDoes) {
  const Bytes file = MakeJpeg(JpegSpec{.width = 16, .height = 16});
  const Bytes cut = image_fixtures::Prefix(file, file.size() / 2);
  // One input starts as a real JPEG and stops halfway, the other is too short to be any picture.
  for (const Bytes& bad : {cut, Bytes{'n', 'o'}}) {
    imaging::PictureStream stream;
    stream.Append(bad);
    // Append stands outside the checked lambda, so the error has to come from Finish, on the
    // caller's thread, with the loader's number 481.
    EXPECT_EQ(test_support::VbErrorOf([&] { stream.Finish(bad); }).number, 481) << bad.size();
  }
}

TEST(PictureStream, AStreamLeftWaitingForBytesEndsWhenItGoes) {
  const Bytes file = MakeJpeg(JpegSpec{.width = 64, .height = 64});
  // The decoder waits for the rest, which never comes; going must not wait for ever.
  imaging::PictureStream stream;
  // There is nothing to assert: the stream is destroyed at the end of the body, and the test
  // passes by returning. A destructor that waited for the decoder without ending its wait would
  // show up as a hang here.
  stream.Append(image_fixtures::Prefix(file, file.size() / 3));
}

}  // namespace
