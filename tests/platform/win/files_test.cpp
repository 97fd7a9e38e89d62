#include "win/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "scoped_prefix.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;
using test_support::ReadNativeFile;
using test_support::WriteNativeFile;

int ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const win::VbError& e) {
    return e.Number();
  }
  return 0;
}

TEST(Files, FailuresCarryTheClassicNumbers) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(ErrorOf([] { win::ReadAllBytes("C:\\missing.txt"); }), 53);
  EXPECT_EQ(ErrorOf([] { win::CreateFolder("C:\\no\\such"); }), 76);
  EXPECT_EQ(ErrorOf([] { win::WriteAllBytes("C:\\no\\such.txt", "x"); }), 76);
  EXPECT_EQ(ErrorOf([] { win::DeleteFolder("C:\\nothing"); }), 76);
  WriteNativeFile(prefix.DriveC() / "a.txt", "a");
  WriteNativeFile(prefix.DriveC() / "b.txt", "b");
  EXPECT_EQ(ErrorOf([] { win::CopyFile("C:\\a.txt", "C:\\b.txt", false); }), 58);
  EXPECT_EQ(ErrorOf([] { win::CreateFolder("C:\\"); }), 75);
  EXPECT_EQ(ErrorOf([] { win::ReadAllBytes("C:\\"); }), 75);
}

TEST(Files, AppendCreatesThenKeepsWhatIsThere) {
  test_support::ScopedPrefix prefix;
  win::AppendAllBytes("C:\\log.txt", "one\r\n");
  win::AppendAllBytes("C:\\LOG.TXT", std::string("t\0o\r\n", 5));
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "log.txt"), std::string("one\r\nt\0o\r\n", 10));
  EXPECT_EQ(ErrorOf([] { win::AppendAllBytes("C:\\no\\such.txt", "x"); }), 76);
  fs::create_directories(prefix.DriveC() / "folder.log");
  EXPECT_EQ(ErrorOf([] { win::AppendAllBytes("C:\\folder.log", "x"); }), 75);
}

TEST(Files, CopyFileOverwritesAndCopyOntoItselfKeepsTheContent) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "a.txt", "new");
  WriteNativeFile(prefix.DriveC() / "b.txt", "old content");
  win::CopyFile("C:\\A.TXT", "C:\\b.txt", true);
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "b.txt"), "new");
  win::CopyFile("C:\\a.txt", "c:\\A.txt", true);
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "a.txt"), "new");
}

TEST(Files, FolderCopyIsRecursiveAndOverwrites) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "src" / "x.gif", "x");
  WriteNativeFile(prefix.DriveC() / "src" / "sub" / "y.css", "y");
  WriteNativeFile(prefix.DriveC() / "dst" / "x.gif", "stale");
  win::CopyFolder("C:\\src", "C:\\dst");
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "dst" / "x.gif"), "x");
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "dst" / "sub" / "y.css"), "y");
  win::DeleteFolder("C:\\DST");
  EXPECT_FALSE(win::FolderExists("C:\\dst"));
  EXPECT_TRUE(win::FolderExists("C:\\src\\SUB"));
}

TEST(Files, ListingReportsAttributes) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "web" / "index.htm", "12345");
  fs::create_directories(prefix.DriveC() / "web" / "_themes");
  WriteNativeFile(prefix.DriveC() / "web" / ".hidden", "");
  win::SetFileAttributes("C:\\web\\_themes", win::FILE_ATTRIBUTE_HIDDEN);
  const auto entries = win::ListFolder("C:\\web");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, ".hidden");
  EXPECT_TRUE(entries[0].attributes & win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(entries[1].name, "_themes");
  EXPECT_EQ(entries[1].attributes, win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(entries[2].name, "index.htm");
  EXPECT_EQ(entries[2].attributes, win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(entries[2].size, 5u);
}

// A link to nothing is an entry like any other, not a reason to lose the whole listing.
TEST(Files, ListingGoesOnPastALinkToNothing) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "web" / "a.gif", "gif");
  fs::create_symlink(prefix.DriveC() / "web" / "gone.htm", prefix.DriveC() / "web" / "broken.htm");
  const auto entries = win::ListFolder("C:\\web");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.gif");
  EXPECT_EQ(entries[1].name, "broken.htm");
  EXPECT_EQ(entries[1].attributes, win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(entries[1].size, 0u);
  EXPECT_EQ(ErrorOf([] { win::ReadAllBytes("C:\\web\\broken.htm"); }), 53);
}

TEST(Files, AtomicReplaceLeavesNoTemporaryAndKeepsBytes) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "t" / "f.bin", "old");
  const std::string bytes("a\0b\xFF", 4);
  win::ReplaceFileAtomically("C:\\t\\f.bin", bytes);
  EXPECT_EQ(win::ReadAllBytes("C:\\t\\F.BIN"), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(prefix.DriveC() / "t"), fs::directory_iterator()), 1);
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk makes writes fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    const rlimit limit{bytes, m_old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST(Files, AReplacementCutShortLeavesTheOldFileWhole) {
  const std::string large(256 * 1024, 'n');
  const std::pair<const char*, std::function<void()>> replacements[] = {
      {"ReplaceFileAtomically", [&] { win::ReplaceFileAtomically("C:\\t\\f.bin", large); }},
      {"CopyFile", [] { win::CopyFile("C:\\large.bin", "C:\\t\\f.bin", true); }},
  };
  for (const auto& [name, replace] : replacements) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "large.bin", large);
    WriteNativeFile(prefix.DriveC() / "t" / "f.bin", "old content");
    int number = 0;
    {
      const FileSizeLimit limit(4096);
      number = ErrorOf(replace);
    }
    EXPECT_EQ(number, win::vbErrPathFileAccess) << name;
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "t" / "f.bin"), "old content") << name;
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix.DriveC() / "t"), fs::directory_iterator()), 1) << name;
  }
}

TEST(Files, ReplacingThroughALinkKeepsTheLink) {
  const std::pair<const char*, std::function<void()>> replacements[] = {
      {"ReplaceFileAtomically", [] { win::ReplaceFileAtomically("C:\\t\\link.bin", "new"); }},
      {"CopyFile", [] { win::CopyFile("C:\\new.bin", "C:\\t\\link.bin", true); }},
  };
  for (const auto& [name, replace] : replacements) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "new.bin", "new");
    WriteNativeFile(prefix.DriveC() / "real" / "f.bin", "old");
    fs::create_directories(prefix.DriveC() / "t");
    fs::create_symlink(prefix.DriveC() / "real" / "f.bin", prefix.DriveC() / "t" / "link.bin");
    replace();
    EXPECT_TRUE(fs::is_symlink(prefix.DriveC() / "t" / "link.bin")) << name;
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "real" / "f.bin"), "new") << name;
  }
}

TEST(Files, AtomicReplaceIntoAMissingFolderFailsWithoutTouchingAnything) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(ErrorOf([] { win::ReplaceFileAtomically("C:\\none\\f.bin", "x"); }), 76);
  EXPECT_FALSE(fs::exists(prefix.DriveC() / "none"));
}

}  // namespace
