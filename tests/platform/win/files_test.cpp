#include "win/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;
using test_support::ReadNativeFile;
using test_support::WriteNativeFile;

// Reduces the outcome to its number, so an expectation reads as 53, 58, 75 or 76, and wording of
// the message can change without touching these tests.
int ErrorOf(const std::function<void()>& action) { return test_support::VbErrorOf(action).number; }

// The numbers separate near cases: a missing file in a folder that exists gives 53, while a path
// whose folder is missing gives 76, for creating a folder as for writing a file. An existing
// target that may not be overwritten gives 58. The drive's root exists but is a folder, so
// creating it or reading it as a file gives 75.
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
  // The length 5 is given because the literal holds a zero byte; without it the string would end
  // after "t". The name in capitals has to reach the log.txt made by the first call, giving 5 + 5
  // = 10 bytes in one file.
  win::AppendAllBytes("C:\\LOG.TXT", std::string("t\0o\r\n", 5));
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "log.txt"), std::string("one\r\nt\0o\r\n", 10));
  EXPECT_EQ(ErrorOf([] { win::AppendAllBytes("C:\\no\\such.txt", "x"); }), 76);
  // A folder where the file should be is told apart from a missing folder: 75 here, 76 above.
  fs::create_directories(prefix.DriveC() / "folder.log");
  EXPECT_EQ(ErrorOf([] { win::AppendAllBytes("C:\\folder.log", "x"); }), 75);
}

// Both copy functions have to pass the same three steps: over an existing file, onto the source
// itself, and to a name not yet there.
TEST(Files, CopyFileOverwritesAndCopyOntoItselfKeepsTheContent) {
  const std::pair<const char*, std::function<void(const char*, const char*)>> copies[] = {
      {"CopyFile", [](const char* from, const char* to) { win::CopyFile(from, to, true); }},
      {"CopyScratchFile", [](const char* from, const char* to) { win::CopyScratchFile(from, to); }},
  };
  for (const auto& [name, copy] : copies) {
    // Made anew for either function, so that files left by the first cannot make the second pass.
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "a.txt", "new");
    WriteNativeFile(prefix.DriveC() / "b.txt", "old content");
    copy("C:\\A.TXT", "C:\\b.txt");
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "b.txt"), "new") << name;
    // Source and target are one file in two spellings. A copy that emptied its target before
    // reading the source would leave nothing, so "new" must still be there.
    copy("C:\\a.txt", "c:\\A.txt");
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "a.txt"), "new") << name;
    copy("C:\\a.txt", "C:\\fresh.txt");
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "fresh.txt"), "new") << name;
  }
}

// The source is a pipe, so that the copy is still being written when the other file comes.
TEST(Files, ACopyThatMayNotOverwriteKeepsAFileMadeWhileItWasWritten) {
  test_support::ScopedPrefix prefix;
  const fs::path pipe = prefix.DriveC() / "source.txt";
  const fs::path target = prefix.DriveC() / "target.txt";
  // Opening a pipe for writing blocks until someone opens it for reading, which is what ties the
  // other thread to the progress of the copy.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread other([&] {
    // Opening waits for the copy to open its source, after it found no target.
    std::ofstream source(pipe, std::ios::binary);
    // The target has to appear before any byte goes into the pipe. The copy cannot see the end of
    // its source until this thread closes the stream, so the target is in place by the time the
    // copy is ready to put its result there.
    WriteNativeFile(target, "someone else's");
    source << "the copy";
  });
  // A check for the target at the start alone would miss the new file and overwrite it; 58 shows
  // that its presence is noticed at the end as well.
  EXPECT_EQ(ErrorOf([] { win::CopyFile("C:\\source.txt", "C:\\target.txt", false); }), 58);
  // Lets the other thread go on if the copy never opened its source.
  const int release = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  // Has to come after the non-blocking open above, since a thread still waiting for a reader would
  // make this wait forever.
  other.join();
  ::close(release);
  // Tells apart the two writers by content: "the copy" here would mean that the other file was
  // lost.
  EXPECT_EQ(ReadNativeFile(target), "someone else's");
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(prefix.DriveC()))
    left.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"source.txt", "target.txt"})) << "no temporary is left";
}

// The lengths go 22, 5, 11, 0. Going from 22 to 5 would leave a tail of the old text if the file
// were not cut, and the empty content has to empty the file rather than leave it as it was.
TEST(Files, RewritingAFileLeavesExactlyTheNewContent) {
  test_support::ScopedPrefix prefix;
  win::WriteAllBytes("C:\\page.htm", "a longer first content");
  win::WriteAllBytes("C:\\PAGE.HTM", "short");
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "page.htm"), "short");
  win::WriteAllBytes("C:\\page.htm", "grown again");
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "page.htm"), "grown again");
  win::WriteAllBytes("C:\\page.htm", "");
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "page.htm"), "");
}

// The target exists already and holds a stale x.gif but no sub folder, so the copy has to replace
// the one and create the other. Deleting then takes the filled folder under another spelling and
// must leave the source alone.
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

// A folder holding every kind of link a hostile theme or web may carry, and the files they name.
struct LinkedFolder {
  // Takes the prefix because the links need files both inside and outside src. The targets outside
  // are made first, so the links to them are refused for where they lead and not for leading
  // nowhere.
  explicit LinkedFolder(const test_support::ScopedPrefix& prefix) : src(prefix.DriveC() / "src") {
    WriteNativeFile(prefix.DriveC() / "private" / "key.gif", "private key");
    WriteNativeFile(prefix.DriveC() / "secret.txt", "secret");
    WriteNativeFile(src / "real.gif", "real");
    WriteNativeFile(src / "images" / "a.gif", "a");
    // An absolute native target; the relative ones below are resolved from the folder that holds
    // the link.
    fs::create_symlink(prefix.DriveC() / "private", src / "sub");              // a folder outside
    fs::create_symlink(prefix.DriveC() / "secret.txt", src / "dubanner.jpg");  // a file outside
    fs::create_symlink("/usr/lib", src / "lib");                               // a large tree outside
    fs::create_symlink(".", src / "self");                                     // a loop
    fs::create_symlink("..", src / "up");                                      // the folder around it
    // Starts with a folder inside, yet ends outside: src/images/../../secret.txt is
    // src/../secret.txt, the secret.txt beside src. Looking at the first part of the target alone
    // would take it for a file inside.
    fs::create_symlink("images/../../secret.txt", src / "climb.gif");          // out by a detour
    fs::create_symlink("nothere.gif", src / "dangling.gif");                   // nothing
    fs::create_symlink("real.gif", src / "alias.gif");                         // a file inside
    fs::create_symlink("images", src / "gallery");                             // a folder inside
    fs::create_symlink("images", src / "pictures");                            // the same folder again
    // Leads from src/images to src, so a walk that followed it would come to images again and
    // never end.
    fs::create_symlink("..", src / "images" / "back");                         // a loop further down
    ::mkfifo((src / "pipe").c_str(), 0600);                                    // neither file nor folder
  }
  fs::path src;
};

// Links to things inside are copied as what they lead to, the rest is left out and reported with a
// reason, and the copy itself goes on to the end.
TEST(Files, FolderCopyTakesOnlyWhatLiesInsideTheFolder) {
  test_support::ScopedPrefix prefix;
  const LinkedFolder folder(prefix);
  const std::vector<win::SkippedEntry> skipped = win::CopyFolder("C:\\src", "C:\\dst");

  const fs::path dst = prefix.DriveC() / "dst";
  std::vector<std::string> copied;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dst)) {
    // The entry is asked about itself, not about its target: alias.gif and gallery have to arrive
    // as a real file and a real folder, not as links.
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
    copied.push_back(fs::relative(entry.path(), dst).string());
  }
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(copied,
            (std::vector<std::string>{"alias.gif", "gallery", "gallery/a.gif", "images", "images/a.gif", "real.gif"}));
  EXPECT_EQ(ReadNativeFile(dst / "alias.gif"), "real");
  EXPECT_EQ(ReadNativeFile(dst / "gallery" / "a.gif"), "a");

  // Keyed by path, so the order in which entries were skipped does not matter to the comparison.
  std::map<std::string, std::string> reasons;
  for (const win::SkippedEntry& entry : skipped) reasons[entry.path] = entry.reason;
  // The folder images is walked under its own name and once more as gallery, so its link back is
  // reported under both. The link pictures leads to the same place and is refused, as gallery has
  // already taken it. The link up leads to a folder that holds src, but counts as leading out and
  // not as a loop.
  EXPECT_EQ(reasons, (std::map<std::string, std::string>{
                         {"C:\\src\\climb.gif", "a link that leads out of the folder"},
                         {"C:\\src\\dangling.gif", "a link that leads nowhere"},
                         {"C:\\src\\dubanner.jpg", "a link that leads out of the folder"},
                         {"C:\\src\\images\\back", "a link back to a folder that holds it"},
                         {"C:\\src\\lib", "a link that leads out of the folder"},
                         {"C:\\src\\pictures", "a link to a folder already taken through another link"},
                         {"C:\\src\\gallery\\back", "a link back to a folder that holds it"},
                         {"C:\\src\\pipe", "neither a file nor a folder"},
                         {"C:\\src\\self", "a link back to a folder that holds it"},
                         {"C:\\src\\sub", "a link that leads out of the folder"},
                         {"C:\\src\\up", "a link that leads out of the folder"},
                     }));
}

// The listing follows the same rules as the copy and reports the same 11 skipped entries. Its
// order is part of what is checked, as the names are compared unsorted and the entries are then
// addressed by index.
TEST(Files, FolderTreeListsWhatLiesInsideWithTheAttributesOfTheListedNames) {
  test_support::ScopedPrefix prefix;
  const LinkedFolder folder(prefix);
  fs::create_symlink("real.gif", folder.src / ".hidden-alias.gif");
  const win::FolderTree tree = win::ListFolderTree("C:\\src");
  std::vector<std::string> names;
  for (const win::DirectoryEntry& entry : tree.entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{".hidden-alias.gif", "alias.gif", "gallery", "gallery\\a.gif", "images",
                                             "images\\a.gif", "real.gif"}));
  // The name with the leading dot makes the entry hidden although its target real.gif is not; the
  // size is that of the target, the 4 bytes of "real".
  EXPECT_EQ(tree.entries[0].attributes, win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(tree.entries[0].size, 4u);
  // Entry 3 is gallery\a.gif and entry 4 is images, a file and a folder by the order checked
  // above.
  EXPECT_EQ(tree.entries[3].attributes & win::FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_NE(tree.entries[4].attributes & win::FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(tree.skipped.size(), 11u);
}

TEST(Files, ListingReportsAttributes) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "web" / "index.htm", "12345");
  fs::create_directories(prefix.DriveC() / "web" / "_themes");
  WriteNativeFile(prefix.DriveC() / "web" / ".hidden", "");
  // Hidden by attribute and not by name, unlike .hidden, whose leading dot is enough.
  win::SetFileAttributes("C:\\web\\_themes", win::FILE_ATTRIBUTE_HIDDEN);
  const auto entries = win::ListFolder("C:\\web");
  // Stops the test on a wrong count, as the lines below index into the entries.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, ".hidden");
  EXPECT_TRUE(entries[0].attributes & win::FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(entries[1].name, "_themes");
  // The folder flag is joined to the one that was set, while a plain file reports the normal flag
  // alone.
  EXPECT_EQ(entries[1].attributes, win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(entries[2].name, "index.htm");
  EXPECT_EQ(entries[2].attributes, win::FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(entries[2].size, 5u);
}

// A link to nothing is an entry like any other, not a reason to lose the whole listing.
TEST(Files, ListingGoesOnPastALinkToNothing) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "web" / "a.gif", "gif");
  // The target gone.htm is never made. The link is still listed, as an ordinary file of size 0,
  // and reading it fails with 53 as for a file that is missing.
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
  // Holds a zero byte and a byte beyond ASCII, so neither an early end nor a conversion of the
  // text would go unnoticed; the length 4 keeps the zero byte from ending the string.
  const std::string bytes("a\0b\xFF", 4);
  win::ReplaceFileAtomically("C:\\t\\f.bin", bytes);
  EXPECT_EQ(win::ReadAllBytes("C:\\t\\F.BIN"), bytes);
  // A temporary left beside f.bin would make this 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(prefix.DriveC() / "t"), fs::directory_iterator()), 1);
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk makes writes fail.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so an object of this class should live just as long as
  // the call under test.
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // returns an error instead.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // Lowers the soft limit alone. A lowered hard limit could not be raised again without
    // privileges, and the destructor would fail to restore it.
    const rlimit limit{bytes, m_old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the handler, so no write can meet the low limit while the signal is
  // deadly again.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

// A replacement that wrote straight into f.bin would have destroyed "old content" by the time it
// failed at 4096 of 262144 bytes.
TEST(Files, AReplacementCutShortLeavesTheOldFileWhole) {
  const std::string large(256 * 1024, 'n');
  const std::pair<const char*, std::function<void()>> replacements[] = {
      {"ReplaceFileAtomically", [&] { win::ReplaceFileAtomically("C:\\t\\f.bin", large); }},
      {"CopyFile", [] { win::CopyFile("C:\\large.bin", "C:\\t\\f.bin", true); }},
      {"CopyScratchFile", [] { win::CopyScratchFile("C:\\large.bin", "C:\\t\\f.bin"); }},
  };
  for (const auto& [name, replace] : replacements) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "large.bin", large);
    WriteNativeFile(prefix.DriveC() / "t" / "f.bin", "old content");
    int number = 0;
    {
      // The block ends the limit before the checks, and the 256 KB source is written before it
      // starts, as that write would fail too.
      const FileSizeLimit limit(4096);
      number = ErrorOf(replace);
    }
    EXPECT_EQ(number, win::vbErrPathFileAccess) << name;
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "t" / "f.bin"), "old content") << name;
    // Counts what is in t, where f.bin has to be alone: an unfinished temporary must be cleaned up
    // after the failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(prefix.DriveC() / "t"), fs::directory_iterator()), 1) << name;
  }
}

// Putting a finished file in place under the link's own name would turn the link into a plain file
// and leave real/f.bin old. The write has to go to what the link names, for the three ways of
// replacing alike.
TEST(Files, ReplacingThroughALinkKeepsTheLink) {
  const std::pair<const char*, std::function<void()>> replacements[] = {
      {"ReplaceFileAtomically", [] { win::ReplaceFileAtomically("C:\\t\\link.bin", "new"); }},
      {"CopyFile", [] { win::CopyFile("C:\\new.bin", "C:\\t\\link.bin", true); }},
      {"CopyScratchFile", [] { win::CopyScratchFile("C:\\new.bin", "C:\\t\\link.bin"); }},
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

// The missing folder is reported with 76 and is not created on the way.
TEST(Files, AtomicReplaceIntoAMissingFolderFailsWithoutTouchingAnything) {
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(ErrorOf([] { win::ReplaceFileAtomically("C:\\none\\f.bin", "x"); }), 76);
  EXPECT_FALSE(fs::exists(prefix.DriveC() / "none"));
}

}  // namespace
