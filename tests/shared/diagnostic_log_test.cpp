/*
 * Checks the log writer, the error line built on it and the two Windows version strings, with a
 * fixed clock so that names and contents can be compared byte for byte. The LogTest fixture points
 * the AppData registry value at a folder inside the scoped prefix and resets the logging globals.
 * Each of its tests then sets what it needs, calls into the logger and looks at stderr, the log
 * file or g_LogPath. Those globals outlive a test, so SetUp has to put them back each time.
 */
#include "shared/diagnostic_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "registry_values.h"
#include "scoped_prefix.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;
using namespace modSharedCode;

// FixedClock takes no arguments, so the time it returns has to be kept outside it.
std::tm g_now{};

std::tm FixedClock() { return g_now; }

void SetClock(int year, int month, int day, int hour, int minute, int second) {
  g_now = std::tm{};
  // A tm counts years from 1900 and months from zero: 2003 and 11 are stored as 103 and 10.
  g_now.tm_year = year - 1900;
  g_now.tm_mon = month - 1;
  g_now.tm_mday = day;
  g_now.tm_hour = hour;
  g_now.tm_min = minute;
  g_now.tm_sec = second;
}

class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    // The registry value alone is not enough, because a value naming a missing folder counts as
    // unusable.
    fs::create_directories(AppData());
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                    "C:\\users\\me\\AppData\\Roaming");
    g_LogMode = 0;
    g_LogPrefix = "TT";
    // Empty means that no folder has been found yet. A path left by an earlier test would be used
    // without a new search.
    g_LogPath.clear();
    SetLocalTimeSource(&FixedClock);
    SetClock(2003, 11, 24, 9, 5, 3);
  }
  void TearDown() override { SetLocalTimeSource(nullptr); }

  fs::path AppData() const { return m_prefix.DriveC() / "users" / "me" / "AppData" / "Roaming"; }
  fs::path LogFolder() const { return AppData() / "Kestrum Software" / "Glintmark"; }
  std::string LogFile(const char* name) const { return test_support::ReadNativeFile(LogFolder() / name); }

  // Whatever LogLine sends to the debugger output.
  static std::string DebugOutputOf(const std::string& message) {
    testing::internal::CaptureStderr();
    LogLine(message);
    return testing::internal::GetCapturedStderr();
  }

  test_support::ScopedPrefix m_prefix;
};

TEST_F(LogTest, OffModesTouchNothing) {
  // Mode 1 writes to the file and mode 2 to the debugger. Values between, below and far beyond
  // them must be as silent as 0.
  for (std::int16_t mode : {0, 3, -1, 255}) {
    g_LogMode = mode;
    EXPECT_EQ(DebugOutputOf("Connecting TT: 1.04.17 "), "") << mode;
    // This is the outer of the two folders that file mode creates, so its absence shows that
    // neither was made.
    EXPECT_FALSE(fs::exists(AppData() / "Kestrum Software")) << mode;
    EXPECT_EQ(g_LogPath, "") << mode;
  }
}

TEST_F(LogTest, DebuggerModeSendsTimeAndMessageOnly) {
  g_LogMode = 2;
  EXPECT_EQ(DebugOutputOf("TT started"), "[debug] 09:05:03 TT started\n");
  // An empty message still gives a line, with the space after the time kept.
  EXPECT_EQ(DebugOutputOf(""), "[debug] 09:05:03 \n");
  EXPECT_EQ(g_LogPath, "") << "the folder is never looked for";
  EXPECT_FALSE(fs::exists(AppData() / "Kestrum Software"));
}

TEST_F(LogTest, TheFirstFileLineCreatesBothFoldersThenTheDailyFile) {
  g_LogMode = 1;
  EXPECT_EQ(DebugOutputOf("=========================="), "");
  LogLine("Connecting TT: 1.04.17 ");
  // The remembered path is in Windows form and ends in a backslash, ready for a file name to be
  // added.
  EXPECT_EQ(g_LogPath, "C:\\users\\me\\AppData\\Roaming\\Kestrum Software\\Glintmark\\");
  // The file name is g_LogPrefix followed by the date as yyyymmdd. Lines end in CR LF, and the
  // message's own trailing space survives.
  EXPECT_EQ(LogFile("TT20031124.log"), "09:05:03 ==========================\r\n09:05:03 Connecting TT: 1.04.17 \r\n");
}

TEST_F(LogTest, LinesAreAppendedInTheAnsiCodePage) {
  fs::create_directories(LogFolder());
  test_support::WriteNativeFile(LogFolder() / "IT20031124.log", "08:00:00 earlier\r\n");
  g_LogMode = 1;
  g_LogPrefix = "IT";
  // The message is UTF-8. In Windows-1252 the two bytes of the accented letter become E9 and the
  // three of the euro sign become 80.
  LogLine("Image caf\xc3\xa9 \xe2\x82\xac");
  LogLine("");
  EXPECT_EQ(LogFile("IT20031124.log"), "08:00:00 earlier\r\n09:05:03 Image caf\xe9 \x80\r\n09:05:03 \r\n");
  EXPECT_FALSE(fs::exists(LogFolder() / "TT20031124.log"));
}

TEST_F(LogTest, ALineAfterMidnightStartsTheNextDaysFile) {
  g_LogMode = 1;
  SetClock(2003, 12, 31, 23, 59, 59);
  LogLine("last of the year");
  // The clock passes midnight between two calls, so the file name has to be worked out anew for
  // each line and not remembered like the folder.
  SetClock(2004, 1, 1, 0, 0, 1);
  LogLine("first of the next");
  LogLine("second of the next");
  EXPECT_EQ(LogFile("TT20031231.log"), "23:59:59 last of the year\r\n");
  EXPECT_EQ(LogFile("TT20040101.log"), "00:00:01 first of the next\r\n00:00:01 second of the next\r\n");
}

TEST_F(LogTest, TheFolderFoundFirstIsKeptForTheProcess) {
  g_LogMode = 1;
  LogLine("one");
  fs::create_directories(m_prefix.DriveC() / "elsewhere");
  // The new folder exists and would be usable, so only the remembered g_LogPath can send the
  // second line to the old file.
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData", "C:\\elsewhere");
  LogLine("two");
  EXPECT_EQ(LogFile("TT20031124.log"), "09:05:03 one\r\n09:05:03 two\r\n");
  EXPECT_FALSE(fs::exists(m_prefix.DriveC() / "elsewhere" / "Kestrum Software"));
}

TEST_F(LogTest, WithoutAUsableAppDataNothingIsWrittenAndTheSearchIsRepeated) {
  test_support::WriteNativeFile(m_prefix.DriveC() / "a file", "not a folder");
  // The value is in turn empty, a path to nothing, and a path to something that exists but is not
  // a folder.
  const std::string unusable[] = {"", "C:\\no\\such\\folder", "C:\\a file"};
  g_LogMode = 1;
  for (const std::string& value : unusable) {
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData", value);
    EXPECT_EQ(DebugOutputOf("dropped"), "[debug] Tinctoria: Unable to determine log path\n") << value;
    // The second call must complain again, since a failed search is not remembered. The complaint
    // replaces the message and carries no time.
    EXPECT_EQ(DebugOutputOf("dropped"), "[debug] Tinctoria: Unable to determine log path\n") << value;
    EXPECT_EQ(g_LogPath, "") << value;
  }
  // A number under the right name is no more use than a missing value.
  test_support::SetRegistryDword(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData", 1);
  EXPECT_EQ(DebugOutputOf("dropped"), "[debug] Tinctoria: Unable to determine log path\n");
  ASSERT_EQ(win::RegDeleteKeyA(win::HKEY_CURRENT_USER, test_support::kShellFolders), win::ERROR_SUCCESS);
  EXPECT_EQ(DebugOutputOf("dropped"), "[debug] Tinctoria: Unable to determine log path\n");
  EXPECT_FALSE(fs::exists(AppData() / "Kestrum Software"));

  test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData",
                                  "C:\\users\\me\\AppData\\Roaming\\");
  // Logging starts as soon as the value is good, which works only because the failures left
  // g_LogPath empty.
  LogLine("found at last");
  EXPECT_EQ(LogFile("TT20031124.log"), "09:05:03 found at last\r\n");
}

TEST_F(LogTest, AFileThatCannotBeWrittenRaisesToTheCaller) {
  // A folder bearing the day's file name makes opening that file fail.
  fs::create_directories(LogFolder() / "TT20031124.log");
  g_LogMode = 1;
  EXPECT_THROW(LogLine("blocked"), win::VbError);
}

TEST_F(LogTest, ACaughtErrorIsLoggedWithItsNumberInHexAndNeverRaisesItself) {
  g_LogMode = 2;
  testing::internal::CaptureStderr();
  // The number is written in hexadecimal: 76 is 4 * 16 + 12, hence 4C.
  LogError(win::VbError(win::vbErrPathNotFound), "listing the files of My Web/images");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[debug] 09:05:03 Error 4C (Path not found) occured while listing the files of My Web/images\n");
  fs::create_directories(LogFolder() / "TT20031124.log");
  g_LogMode = 1;
  // LogLine throws on this same obstacle, so LogError has to absorb the failure itself.
  EXPECT_NO_THROW(LogError(win::VbError(win::vbErrCantCreateObject), "creating the folder New_Folder"));
}

TEST_F(LogTest, LogPathTakesAppDataWithOrWithoutItsBackslash) {
  for (const char* value : {"C:\\users\\me\\AppData\\Roaming", "c:\\USERS\\me\\appdata\\roaming\\"}) {
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, test_support::kShellFolders, "AppData", value);
    // The registry's spelling is kept as it is, and a backslash is added only where the value
    // lacks one.
    EXPECT_EQ(GetLogPath(), std::string(value) + (value[std::strlen(value) - 1] == '\\' ? "" : "\\") +
                                "Kestrum Software\\Glintmark\\");
    EXPECT_TRUE(fs::is_directory(LogFolder()));
  }
}

TEST(VersionString, ShortAndDetailed) {
  EXPECT_EQ(GetVersionString(false), "1.04");
  EXPECT_EQ(GetVersionString(true), "1.04.17 ");
}

struct OsCase {
  win::DWORD platform, major, minor, build;
  std::string servicePack;
  std::string expected;
};

TEST(OsInfo, DescribesEachWindowsFamily) {
  // Platform 2 is named by its major version, platform 1 by its minor one, and platform 0 gives no
  // text. On platform 1 only the low 16 bits of the build are shown: 0x040003B6 gives 0x03B6,
  // which is 950, and 0x040A08AE gives 2222. The last case fills all 128 characters of the service
  // pack field, leaving no terminating NUL, and just 127 of them may be taken.
  const OsCase cases[] = {
      {2, 4, 0, 1381, "Service Pack 6", "WinNT ver. 4.0 Build: 1381 Service Pack 6"},
      {2, 5, 1, 2600, "Service Pack 2", "Win2K ver. 5.1 Build: 2600 Service Pack 2"},
      {2, 6, 1, 7601, "", "Win2K ver. 6.1 Build: 7601 "},
      {1, 4, 0, 0x040003B6, "", "Win95 ver. 4.0 950 "},
      {1, 4, 10, 0x040A08AE, " A ", "Win98 ver. 4.10 2222  A "},
      {0, 3, 10, 0, "Win32s", ""},
      {2, 6, 2, 9200, std::string(127, 'x') + ' ', "Win2K ver. 6.2 Build: 9200 " + std::string(127, 'x')},
  };
  for (const OsCase& c : cases) {
    // The zeroed structure supplies the NUL after a shorter service pack, because the copy below
    // does not include one.
    win::OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwPlatformId = c.platform;
    info.dwMajorVersion = c.major;
    info.dwMinorVersion = c.minor;
    info.dwBuildNumber = c.build;
    std::memcpy(info.szCSDVersion, c.servicePack.data(), c.servicePack.size());
    EXPECT_EQ(DescribeWindowsVersion(info), c.expected) << c.expected;
  }
}

TEST(OsInfo, TheRunningSystemIsAnNtVersion) {
  const std::string text = GetOSInfo();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("Win2K ver. ", 0), 0u) << text;
  EXPECT_NE(text.find(" Build: "), std::string::npos) << text;
  EXPECT_EQ(text.find('\0'), std::string::npos);
}

}  // namespace
