/*
 * Starts real child processes through ShellExecuteA and WinExec and checks what reaches them. The
 * fixture puts recording scripts into a temporary prefix and at the front of PATH. A started
 * script writes its working folder, its own path and its arguments to a record file, which
 * TakeRecord waits for, parses and deletes. Tests therefore call TakeRecord after each successful
 * start, before starting the next child, because all children share that one file.
 */
#include "win/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scoped_prefix.h"

namespace {
namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// Records its working folder, its own path and then each argument, NUL-separated, into $TINCTORIA_TEST_RECORD.
constexpr const char* kRecorder =
    "#!/bin/sh\n"
    "printf '%s\\0' \"$(pwd -P)\" \"$0\" \"$@\" > \"$TINCTORIA_TEST_RECORD.part\"\n"
    "mv \"$TINCTORIA_TEST_RECORD.part\" \"$TINCTORIA_TEST_RECORD\"\n";

// The scripts are started as programs, so they need the execute permission as well as their text.
void WriteScript(const fs::path& path) {
  test_support::WriteNativeFile(path, kRecorder);
  fs::permissions(path, fs::perms::owner_all);
}

// A prefix whose PATH offers only a fake xdg-open and a fake program "recorder", both recording.
class ShellTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the setenv below may invalidate the pointer from getenv; the
    // null check is needed as a string cannot be built from a null pointer.
    m_savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // This folder goes first in PATH so that its xdg-open wins over an installed one; the system
    // folders stay behind it for the mv that the script runs.
    m_bin = m_prefix.Folder() / "bin";
    WriteScript(m_bin / "xdg-open");
    WriteScript(m_bin / "recorder");
    ::setenv("PATH", (m_bin.string() + ":/usr/bin:/bin").c_str(), 1);
    m_record = m_prefix.Folder() / "record";
    ::setenv("TINCTORIA_TEST_RECORD", m_record.c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", m_savedPath.c_str(), 1); }

  // The working folder and the arguments of the one child started since the last call.
  Arguments TakeRecord() {
    // The child runs on its own, so this polls for up to 2000 x 10 ms = 20 s. The script renames a
    // finished .part file into place, so once the record exists it is complete.
    for (int i = 0; i < 2000 && !fs::exists(m_record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A single entry makes the callers' size or content checks fail with a readable reason.
    if (!fs::exists(m_record)) return {"(nothing was started)"};
    const std::string bytes = test_support::ReadNativeFile(m_record);
    // Deleted so that the next call waits for the next child instead of reading this record again.
    fs::remove(m_record);
    Arguments record;
    // A NUL ends each item, so "a\0\0b\0" gives "a", "" and "b": empty arguments are kept, and no
    // extra item follows the last NUL.
    for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      record.push_back(bytes.substr(start, end - start));
    return record;
  }

  // A result above 32 means that the file was opened; smaller values are error codes.
  static std::intptr_t Open(const std::string& file, const char* parameters = "", const char* folder = "") {
    return win::ShellExecuteA(nullptr, "open", file.c_str(), parameters, folder, win::SW_SHOWNORMAL);
  }

  test_support::ScopedPrefix m_prefix;
  fs::path m_bin;
  fs::path m_record;
  std::string m_savedPath;
};

TEST_F(ShellTest, ALinkReachesTheOpenerAsOneUntouchedArgument) {
  // This file would appear only if a shell ran one of the touch commands embedded in the links.
  const std::string marker = (m_prefix.Folder() / "pwned").string();
  const std::string links[] = {
      "https://example.com/a b/c?x=1&y=2",          "http://example.com/$(touch " + marker + ")",
      "mailto:someone@example.com;touch " + marker, "file:///tmp/it's \"quoted\" & `touch " + marker + "`",
      "HTTPS://EXAMPLE.COM/|touch " + marker,       "http://example.com/caf\xc3\xa9\\back\\slash",
  };
  for (const std::string& link : links) {
    EXPECT_GT(Open(link), 32) << link;
    const Arguments record = TakeRecord();
    // Three entries are the working folder, the opener's path and the link; a link split at its
    // blanks would give more.
    ASSERT_EQ(record.size(), 3u) << link;
    EXPECT_EQ(record[1], (m_bin / "xdg-open").string());
    EXPECT_EQ(record[2], link);
  }
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(ShellTest, FoldersAndDocumentsOpenByTheirNativePath) {
  test_support::WriteNativeFile(m_prefix.DriveC() / "My Docs" / "a;b & $(c).txt", "text");
  // The Windows paths differ in case from the names on disk, and the opener must receive the names
  // as they are on disk.
  const struct {
    const char* windowsPath;
    fs::path native;
  } cases[] = {
      {"C:\\my docs", m_prefix.DriveC() / "My Docs"},
      {"C:\\My Docs\\A;B & $(C).TXT", m_prefix.DriveC() / "My Docs" / "a;b & $(c).txt"},
  };
  for (const auto& c : cases) {
    // Parameters apply to programs only, so the record must still hold just three entries.
    EXPECT_GT(Open(c.windowsPath, "ignored for documents"), 32) << c.windowsPath;
    const Arguments record = TakeRecord();
    ASSERT_EQ(record.size(), 3u) << c.windowsPath;
    EXPECT_EQ(record[2], c.native.string());
  }
}

TEST_F(ShellTest, AProgramRunsWithItsParametersSplitTheWindowsWay) {
  WriteScript(m_prefix.DriveC() / "Tools" / "run me");
  // Quotes group "two three", \" yields a literal quote, and the doubled backslash before the
  // closing quote yields one backslash and still lets the quote close. $(id) and ;& arrive as
  // plain text because no shell reads them.
  EXPECT_GT(Open("C:\\Tools\\run me", R"(one "two three" a\"b "C:\end\\" $(id) ;&)"), 32);
  const Arguments expected{
      (m_prefix.DriveC() / "Tools" / "run me").string(), "one", "two three", "a\"b", "C:\\end\\", "$(id)", ";&"};
  Arguments record = TakeRecord();
  ASSERT_FALSE(record.empty());
  record.erase(record.begin());  // the working folder
  EXPECT_EQ(record, expected);
}

TEST_F(ShellTest, ARelativeFileIsTakenInTheWorkingFolderWhereTheChildRuns) {
  WriteScript(m_prefix.DriveC() / "Work" / "tool");
  EXPECT_GT(Open("tool", "x", "C:\\work"), 32);
  const Arguments record = TakeRecord();
  const fs::path work = m_prefix.DriveC() / "Work";
  // The script reports its folder with pwd -P, which resolves symbolic links, hence canonical for
  // the first entry; the program's own path is passed unresolved.
  EXPECT_EQ(record, (Arguments{fs::canonical(work).string(), (work / "tool").string(), "x"}));
}

TEST_F(ShellTest, FailuresGiveTheShellsCodes) {
  test_support::WriteNativeFile(m_prefix.DriveC() / "doc.txt", "text");
  EXPECT_EQ(Open("C:\\missing.txt"), win::SE_ERR_FNF);
  EXPECT_EQ(Open("C:\\no folder\\missing.txt"), win::SE_ERR_PNF);
  // The document exists here, so the missing working folder alone causes the error.
  EXPECT_EQ(Open("C:\\doc.txt", "", "C:\\no folder"), win::SE_ERR_PNF);
  EXPECT_EQ(Open(""), win::SE_ERR_FNF);
  EXPECT_EQ(Open("\\\\server\\share\\x.txt"), win::SE_ERR_PNF);
  EXPECT_EQ(win::ShellExecuteA(nullptr, "print", "C:\\doc.txt", "", "", win::SW_SHOWNORMAL), win::SE_ERR_NOASSOC);
  // A null verb acts as "open", and null parameters and folder are accepted.
  EXPECT_GT(win::ShellExecuteA(nullptr, nullptr, "C:\\doc.txt", nullptr, nullptr, win::SW_SHOWNORMAL), 32);
  // Waits until the opener started above has written its record, since its script is deleted next.
  TakeRecord();

  // PATH is then cut down to this folder alone, so that an xdg-open installed on the system cannot
  // be found either.
  fs::remove(m_bin / "xdg-open");
  ::setenv("PATH", m_bin.c_str(), 1);
  EXPECT_EQ(Open("https://example.com/"), win::SE_ERR_NOASSOC);
  EXPECT_EQ(Open("C:\\doc.txt"), win::SE_ERR_NOASSOC);
}

TEST_F(ShellTest, WinExecSplitsItsCommandLine) {
  // The blank in "Program Files" means the quotes in the first command line must be honoured to
  // find the program; "recorder" in the second is found through PATH.
  WriteScript(m_prefix.DriveC() / "Program Files" / "Viewer" / "view");
  const struct {
    std::string commandLine;
    Arguments arguments;  // after the working folder
  } cases[] = {
      {R"("C:\Program Files\Viewer\view" "C:\a b\help.hlp" x)",
       {(m_prefix.DriveC() / "Program Files" / "Viewer" / "view").string(), "C:\\a b\\help.hlp", "x"}},
      {R"(recorder $(id) "a;b" c\"d)", {(m_bin / "recorder").string(), "$(id)", "a;b", "c\"d"}},
  };
  for (const auto& c : cases) {
    EXPECT_GT(win::WinExec(c.commandLine.c_str(), win::SW_SHOWNORMAL), 31u) << c.commandLine;
    Arguments record = TakeRecord();
    ASSERT_FALSE(record.empty());
    record.erase(record.begin());
    EXPECT_EQ(record, c.arguments) << c.commandLine;
  }
}

TEST_F(ShellTest, WinExecFailures) {
  test_support::WriteNativeFile(m_prefix.DriveC() / "plain.txt", "not a program");
  // The cases give 2 when the program is not found, 3 when its folder is missing, and 11 when the
  // path exists but is a text file or a folder.
  const struct {
    const char* commandLine;
    std::uint32_t code;
  } cases[] = {
      {"", 2},
      {"no-such-program-anywhere arg", 2},
      {"C:\\missing.exe", 2},
      {"\"C:\\no folder\\x.exe\" a", 3},
      {"C:\\plain.txt", 11},
      {"C:\\", 11},
  };
  for (const auto& c : cases) EXPECT_EQ(win::WinExec(c.commandLine, win::SW_SHOWNORMAL), c.code) << c.commandLine;
}

// Children of this process that have ended but were not waited for.
int CountZombieChildren() {
  int zombies = 0;
  const std::string parent = std::to_string(::getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries of /proc that are not processes have no stat file, and a process may vanish during
    // the listing; both are skipped.
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks, so read after the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    std::string ppid;
    // For "7 (a) b) Z 5 1" the text after the last ')' is " Z 5 1", giving state Z and parent 5.
    std::istringstream rest(line.substr(close + 1));
    rest >> state >> ppid;
    if (state == 'Z' && ppid == parent) ++zombies;
  }
  return zombies;
}

TEST_F(ShellTest, EndedChildrenAreReaped) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_GT(Open("https://example.com/" + std::to_string(i)), 32);
    TakeRecord();
  }
  ASSERT_GT(win::WinExec("recorder", win::SW_SHOWNORMAL), 31u);
  TakeRecord();
  int zombies = CountZombieChildren();
  // A child can leave its record shortly before it ends and is reaped, so zombies get up to 500 x
  // 10 ms = 5 s to disappear.
  for (int i = 0; i < 500 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = CountZombieChildren();
  }
  EXPECT_EQ(zombies, 0);
}

}  // namespace
