/*
 * Checks how image files are found, read, replaced and identified on disk, using real files in a
 * temporary prefix. Replacements are judged by three things: the target's bytes, its permission
 * bits and the names left in the folder, where a stray temporary file would show up. Reading is
 * tested both in one go and as a stream of pieces, and the identity has to reveal a rewrite even
 * when the bytes are the same. Failures are compared by their VB error number.
 */
#include "colorizer/image_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "colorizer_fixtures.h"
#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace colorizer {
namespace {

namespace fs = std::filesystem;
using colorizer_fixtures::Bytes;
using colorizer_fixtures::FolderNames;
using colorizer_fixtures::ReadFileBytes;
using colorizer_fixtures::WriteFileBytes;

// Gives 0 when the call raises nothing, which is why a test can demand just "not 0".
int ErrorNumberOf(const std::function<void()>& call) { return test_support::VbErrorOf(call).number; }

class ImageFile : public testing::Test {
 protected:
  // Must stay declared before m_folder, whose initialiser calls DriveC() on it; members are
  // initialised in declaration order.
  test_support::ScopedPrefix m_prefix;
  fs::path m_folder = m_prefix.DriveC() / "images";
  void SetUp() override { fs::create_directories(m_folder); }
};

TEST_F(ImageFile, WindowsPathsNameFilesOfThePrefix) {
  // The folder on disk is "images", so "Images" is matched without regard to case, while the file,
  // which does not exist yet, keeps the spelling it was given.
  EXPECT_EQ(NativeImagePath("C:\\Images\\A.gif"), m_folder / "A.gif");
  EXPECT_EQ(ErrorNumberOf([] { NativeImagePath(""); }), win::vbErrPathNotFound);
}

TEST_F(ImageFile, ReplacingWritesTheBytesAndKeepsPermissions) {
  const fs::path target = m_folder / "a.gif";
  ReplaceImageFile(target, Bytes{1, 2, 3});
  EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 2, 3}));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask removes the file type bits from st_mode. A new file gets 0644; an existing one keeps
  // its own mode, as the 0600 below shows.
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ::chmod(target.c_str(), 0600);
  ReplaceImageFile(target, Bytes{4, 5});
  EXPECT_EQ(ReadFileBytes(target), (Bytes{4, 5}));
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The single name proves that no temporary file stays beside the target.
  EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"a.gif"});
}

// The swap for a file that only holds an intermediate result: the same outcome in the folder,
// and a plain rename where there is nothing to swap with.
TEST_F(ImageFile, SwappingReplacesLikeRenaming) {
  const fs::path target = m_folder / "w.gif";
  // The target does not exist yet, so this call takes the rename path; the next one finds a file
  // and can swap.
  ReplaceImageFile(target, Bytes{1}, Replacement::Swap);
  EXPECT_EQ(ReadFileBytes(target), (Bytes{1}));
  ::chmod(target.c_str(), 0640);
  ReplaceImageFile(target, Bytes{2, 2}, Replacement::Swap);
  EXPECT_EQ(ReadFileBytes(target), (Bytes{2, 2}));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"w.gif"}) << "the old content is gone";
}

TEST_F(ImageFile, AFailedReplaceLeavesEverythingAsItWas) {
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceImageFile(m_folder / "missing" / "a.gif", Bytes{1}); }), win::vbErrPathNotFound);

  // A folder where the file should go: the rename fails after the data was written.
  fs::create_directories(m_folder / "taken" / "inside");
  // Which error the failed rename maps to is left open; what counts is that one is raised and the
  // folder tree survives.
  EXPECT_NE(ErrorNumberOf([&] { ReplaceImageFile(m_folder / "taken", Bytes{1, 2}); }), 0);
  EXPECT_TRUE(fs::is_directory(m_folder / "taken" / "inside"));
  EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"taken"});
}

TEST_F(ImageFile, APieceByPieceReplacementTakesEffectOnlyWhenCommitted) {
  const fs::path target = m_folder / "p.jpg";
  WriteFileBytes(target, Bytes{1, 1});
  Bytes big(700'000);
  // 253 shares no factor with the usual block sizes, so a piece written at the wrong place shows:
  // 65536 % 253 is 9, and a shift by 64 KiB would change the bytes.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i % 253);
  for (const Replacement replacement : {Replacement::Durable, Replacement::Swap}) {
    {
      // The inner block ends the object's life without a Commit, so its destructor has to discard
      // what was written. The second, large write makes sure that data beyond a small buffer is
      // discarded too.
      ImageFileReplacement abandoned(target, replacement);
      abandoned.Write(Bytes{9});
      abandoned.Write(big);
    }
    EXPECT_EQ(ReadFileBytes(target), (Bytes{1, 1})) << "not committed";
    EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"p.jpg"}) << "nothing left behind";

    ImageFileReplacement file(target, replacement);
    // Seven pieces of 100,000 bytes; std::min would shorten the last one if the size were not a
    // multiple.
    for (std::size_t at = 0; at < big.size(); at += 100'000)
      file.Write(std::span(big).subspan(at, std::min<std::size_t>(100'000, big.size() - at)));
    EXPECT_EQ(file.Written(), big.size());
    file.Commit();
    EXPECT_EQ(ReadFileBytes(target), big);
    EXPECT_EQ(FolderNames(m_folder), std::vector<std::string>{"p.jpg"});
    // Restores the two-byte file, so that the next round's check of an abandoned replacement
    // starts from the same content.
    WriteFileBytes(target, Bytes{1, 1});
  }
  // Nothing written is an empty file, and a missing folder raises at the first write.
  ImageFileReplacement empty(target, Replacement::Durable);
  empty.Commit();
  EXPECT_TRUE(ReadFileBytes(target).empty());
  // Constructing it for a missing folder does not raise, so callers have to expect the error from
  // Write.
  ImageFileReplacement nowhere(m_folder / "missing" / "x.jpg", Replacement::Durable);
  EXPECT_EQ(ErrorNumberOf([&] { nowhere.Write(Bytes{1}); }), win::vbErrPathNotFound);
}

TEST_F(ImageFile, IdentityTellsARewriteFromAnUntouchedFile) {
  const fs::path file = m_folder / "a.jpg";
  ReplaceImageFile(file, Bytes{9, 9, 9});
  const FileIdentity written = IdentifyFile(file).value();
  // Asked twice, to show that identifying a file does not itself alter the identity.
  EXPECT_EQ(IdentifyFile(file), written);
  EXPECT_EQ(IdentifyFile(file), written);

  WriteFileBytes(file, Bytes{9, 9, 9});  // same bytes, written again in place
  EXPECT_NE(IdentifyFile(file), written);

  ReplaceImageFile(file, Bytes{9, 9, 9});
  const FileIdentity second = IdentifyFile(file).value();
  // Moving a file away and back leaves its name and bytes as they were, yet the identity must
  // differ, so a cached result is not taken for a file that was handled in between.
  fs::rename(file, m_folder / "b.jpg");
  fs::rename(m_folder / "b.jpg", file);  // moved away and back
  EXPECT_NE(IdentifyFile(file), second);

  // A missing file and a folder both give an empty optional instead of raising.
  EXPECT_FALSE(IdentifyFile(m_folder / "none.jpg"));
  EXPECT_FALSE(IdentifyFile(m_folder));
}

TEST_F(ImageFile, ReadingGivesTheBytesAndTheIdentity) {
  const fs::path file = m_folder / "a.png";
  WriteFileBytes(file, Bytes{7, 8});
  const FileContent content = ReadImageFile(file);
  EXPECT_EQ(content.bytes, (Bytes{7, 8}));
  EXPECT_EQ(content.identity, IdentifyFile(file));
}

TEST_F(ImageFile, AStreamGivesTheWholeFileInPiecesOrAtOnce) {
  // Empty, within the head, exactly the head, and many pieces past it.
  for (const std::size_t size : {std::size_t{0}, std::size_t{10}, std::size_t{64 * 1024}, std::size_t{700'001}}) {
    SCOPED_TRACE(size);
    Bytes bytes(size);
    // i * 7 alone repeats every 256 bytes; the slow term i / 251 breaks that, so bytes 0 and 256
    // are 0 and 1 and swapped or repeated pieces are noticed.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const fs::path file = m_folder / "s.jpg";
    WriteFileBytes(file, bytes);

    ImageFileStream pieces(file);
    EXPECT_EQ(pieces.Size(), size);
    EXPECT_EQ(pieces.Identity(), IdentifyFile(file));
    // The head is at most 64 KiB: 10 bytes for the 10-byte file, 65,536 for the one of 700,001.
    EXPECT_EQ(
        Bytes(pieces.Head().begin(), pieces.Head().end()),
        Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 64 * 1024))));
    Bytes joined;
    while (true) {
      // An empty piece marks the end. Looking at Head() beforehand consumes nothing, as the joined
      // pieces must equal the whole file, head included.
      const std::span<const std::uint8_t> piece = pieces.NextBytes();
      if (piece.empty()) break;
      joined.insert(joined.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(joined, bytes);
    EXPECT_NO_THROW(pieces.RaiseReadError());

    // Needs a fresh stream, because the one above has been read to its end.
    EXPECT_EQ(ImageFileStream(file).ReadAll(), bytes);
  }
}

TEST_F(ImageFile, ReadingFailsClearly) {
  EXPECT_EQ(ErrorNumberOf([&] { ReadImageFile(m_folder / "none.gif"); }), win::vbErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { ReadImageFile(m_folder); }), win::vbErrPathFileAccess);

  // Too large to be an image within the size bounds: refused before it is read.
  const fs::path huge = m_folder / "huge.bmp";
  WriteFileBytes(huge, Bytes{'B', 'M'});
  // Grows the two-byte file to one byte past the limit without writing that much data from memory.
  fs::resize_file(huge, kMaxImageFileBytes + 1);
  EXPECT_EQ(ErrorNumberOf([&] { ReadImageFile(huge); }), win::vbErrInvalidPicture);
}

}  // namespace
}  // namespace colorizer
