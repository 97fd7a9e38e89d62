/*
 * Drives the registry functions through their public calls and compares the outcome with status
 * codes, exact bytes and the text of the two files behind them. The helpers in front turn a call's
 * result into a string, either the stored bytes or an "<error N>" marker, so that one comparison
 * checks both. Each test begins with its own prefix folder, where system.reg and user.reg hold the
 * data. Tests of sharing fork real child processes, whose exit codes carry the result back to the
 * parent. Later tests cover unreadable files, batches that delay writing, and folders that cannot
 * be written.
 */
#include "win/registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "replacement_counter.h"
#include "scoped_prefix.h"

namespace {
using namespace win;
using namespace std::string_literals;
using test_support::ReadNativeFile;
using test_support::WriteNativeFile;

// Another program on the same prefix: `body` runs in a child process, its result is the exit code.
pid_t StartChild(const std::function<int()>& body) {
  // Empties the stdio buffers first, since the child gets a copy of whatever is still pending and
  // could print it a second time.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // This code stays in place when the body throws. The exception is swallowed so that it cannot
    // unwind into the child's copy of the test runner.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    // Leaves without running exit handlers or static destructors, which belong to the test run in
    // the parent.
    std::_Exit(code);
  }
  return pid;
}

int WaitChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal gives 128 and a failed wait gives -1, so a crash cannot pass for the
  // 0 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Returns only after the child has ended, so what the child wrote is complete when the parent
// looks at it.
int InChild(const std::function<int()>& body) { return WaitChild(StartChild(body)); }

// The bytes exactly: the byte after them is no NUL, so that a string's count takes none in.
LONG SetBytes(HKEY key, const char* name, DWORD type, std::string_view bytes) {
  const std::string buffer = std::string(bytes) + '#';
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(buffer.data()),
                        static_cast<DWORD>(bytes.size()));
}

// A string as Windows programs store one: with its NUL.
LONG SetString(HKEY key, const char* name, std::string_view text) {
  // "abc" is stored as 4 bytes. Tests that need a string without its NUL call SetBytes instead.
  return SetBytes(key, name, REG_SZ, std::string(text) + '\0');
}

// The stored bytes, or "<error N>".
std::string Query(HKEY key, const char* name, DWORD* type = nullptr) {
  // Asks twice: the call without a buffer yields the size, the second fills a buffer of exactly
  // that size. With no byte to spare, the second call has no room to add a terminator, so the
  // result shows what is really stored.
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, name, nullptr, type, nullptr, &size);
  if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
  std::string data(size, '\0');
  status = RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(data.data()), &size);
  if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
  return data.substr(0, size);
}

// Builds the value that SetString stores, for comparison with Query: Text("user") is 5 bytes long.
std::string Text(std::string_view text) { return std::string(text) + '\0'; }

// A failure is recorded without ending the test, and the caller gets the handle to close. Missing
// keys along the path are created too.
HKEY Create(HKEY root, const char* path) {
  HKEY key = 0;
  EXPECT_EQ(RegCreateKeyA(root, path, &key), ERROR_SUCCESS) << path;
  return key;
}

// The size serves both as the buffer's length and as the limit told to the call. Were no NUL
// written, the '#' filler would end up in the result and the comparison would fail.
std::string EnumKey(HKEY key, DWORD index, DWORD size = 256) {
  std::string name(size, '#');
  const LONG status = RegEnumKeyA(key, index, name.data(), size);
  if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
  return name.substr(0, name.find('\0'));
}

TEST(Registry, OpenAndCreateFollowWin32) {
  test_support::ScopedPrefix prefix;
  // A value that no call hands out here, so that the 0 expected below proves that the failed open
  // cleared the result.
  HKEY result = 0x1234;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Missing", &result), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Missing", &result), ERROR_FILE_NOT_FOUND);  // not created

  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test\\Sub");
  EXPECT_NE(key, 0u);
  // Handles of opened keys lie from 0x100 up to just below HKEY_CLASSES_ROOT, so they cannot be
  // mistaken for null or for that root.
  EXPECT_GE(key, 0x100u);
  EXPECT_LT(key, HKEY_CLASSES_ROOT);
  HKEY again = 0;
  // Path parts match whatever their case, and backslashes at the end are ignored.
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "SOFTWARE\\test\\SUB\\\\", &again), ERROR_SUCCESS);
  EXPECT_NE(again, key);  // a fresh handle for every open
  EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);

  // A null or empty sub-key hands back the very handle given; RegCreateKeyA does so for roots.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, nullptr, &result), ERROR_SUCCESS);
  EXPECT_EQ(result, HKEY_CURRENT_USER);
  EXPECT_EQ(RegOpenKeyA(key, "", &result), ERROR_SUCCESS);
  EXPECT_EQ(result, key);
  EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, nullptr, &result), ERROR_SUCCESS);
  EXPECT_EQ(result, HKEY_LOCAL_MACHINE);
  // Unlike RegOpenKeyA, creating with an empty sub-key on an ordinary key gives a second handle.
  // The value set through one and read through the other shows that both stand for the same key.
  ASSERT_EQ(RegCreateKeyA(key, "", &result), ERROR_SUCCESS);
  EXPECT_NE(result, key);
  ASSERT_EQ(SetString(result, "v", "same key"), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "v"), Text("same key"));
  EXPECT_EQ(RegCloseKey(result), ERROR_SUCCESS);

  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software", nullptr), ERROR_INVALID_PARAMETER);
  // Set again so that the group of calls with invalid handles can be seen to leave it unchanged.
  result = 0x1234;
  EXPECT_EQ(RegOpenKeyA(0, "Software", &result), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyA(0xBADu, "Software", &result), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCreateKeyA(0xBADu, "Software", &result), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCreateKeyA(0xBADu, nullptr, &result), ERROR_INVALID_HANDLE);
  EXPECT_EQ(result, 0x1234u);  // a handle that is not valid leaves the result alone, as on Windows
  EXPECT_EQ(RegOpenKeyA(0, nullptr, &result), ERROR_SUCCESS);  // the handle given back, even 0
  EXPECT_EQ(result, 0u);
  result = 0x1234;
  // No new key may be made directly below HKEY_USERS.
  EXPECT_EQ(RegCreateKeyA(HKEY_USERS, "S-1-5-18", &result), ERROR_ACCESS_DENIED);
  EXPECT_EQ(result, 0u);  // any other failure clears it

  // Windows NT refuses a leading backslash, except below HKEY_CLASSES_ROOT.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "\\Software", &result), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "\\Software\\New", &result), ERROR_BAD_PATHNAME);
  // Without this key the next open would fail with "not found" and say nothing about the leading
  // backslash.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "CLSID"));
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "\\clsid", &result), ERROR_SUCCESS);
  RegCloseKey(result);

  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is invalid at once, so closing it twice fails. Closing a predefined root
  // succeeds.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  // 6 is ERROR_INVALID_HANDLE: the value is still stored, but this handle no longer leads to it.
  EXPECT_EQ(Query(key, "v"), "<error 6>");
}

TEST(Registry, KeyNamesKeepTheirCaseAndEnumerateInWindowsOrder) {
  test_support::ScopedPrefix prefix;
  const HKEY parent = Create(HKEY_CURRENT_USER, "Software\\Order");
  // Created out of order on purpose. Names sort as if in upper case: '_' (0x5F) comes after 'Z'
  // (0x5A) but before 'a' (0x61), so "_under" comes last only under that rule.
  for (const char* name : {"beta", "_under", "Alpha", "gamma"}) RegCloseKey(Create(parent, name));
  // Creating a key that exists opens it and keeps the first spelling, so index 0 still reads
  // "Alpha" and no fifth entry appears.
  RegCloseKey(Create(parent, "ALPHA"));  // the same key
  EXPECT_EQ(EnumKey(parent, 0), "Alpha");
  EXPECT_EQ(EnumKey(parent, 1), "beta");
  EXPECT_EQ(EnumKey(parent, 2), "gamma");
  EXPECT_EQ(EnumKey(parent, 3), "_under");
  // 259 marks the end of the list, which is how a caller's loop over the indexes knows when to
  // stop.
  EXPECT_EQ(EnumKey(parent, 4), "<error 259>");
  EXPECT_EQ(EnumKey(parent, 0, 5), "<error 234>");  // "Alpha" needs 6 with its NUL
  EXPECT_EQ(EnumKey(parent, 0, 6), "Alpha");
  EXPECT_EQ(RegEnumKeyA(parent, 0, nullptr, 10), ERROR_INVALID_PARAMETER);
}

TEST(Registry, PredefinedRootsLieInTheTwoFiles) {
  test_support::ScopedPrefix prefix;
  // Written through one root and read back through HKEY_LOCAL_MACHINE, because HKEY_CLASSES_ROOT
  // is its Software\Classes branch rather than a store of its own.
  const HKEY gif = Create(HKEY_CLASSES_ROOT, ".gif");
  ASSERT_EQ(SetString(gif, nullptr, "giffile"), ERROR_SUCCESS);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Classes\\.GIF", &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, ""), Text("giffile"));

  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "RootValue", "user"), ERROR_SUCCESS);
  // The current user's root and .DEFAULT below HKEY_USERS are the same key, so a value set on one
  // shows on the other.
  ASSERT_EQ(RegOpenKeyA(HKEY_USERS, ".DEFAULT", &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "rootvalue"), Text("user"));
  EXPECT_EQ(EnumKey(HKEY_USERS, 0), ".Default");
  // .Default is the sole key below HKEY_USERS. Opening another name there reports that it is
  // missing, while creating one or setting a value is denied.
  EXPECT_EQ(EnumKey(HKEY_USERS, 1), "<error 259>");
  EXPECT_EQ(RegOpenKeyA(HKEY_USERS, "S-1-5-18", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCreateKeyA(HKEY_USERS, "S-1-5-18", &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetString(HKEY_USERS, "x", "y"), ERROR_ACCESS_DENIED);

  // HKEY_CURRENT_CONFIG is likewise a branch of HKEY_LOCAL_MACHINE, and the call on the root
  // creates the long path when needed.
  ASSERT_EQ(SetString(HKEY_CURRENT_CONFIG, "Profile", "current"), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Hardware Profiles\\Current", &key),
            ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "Profile"), Text("current"));

  // Section headers carry the full path below HKEY_LOCAL_MACHINE, not the root through which the
  // key was reached.
  EXPECT_NE(ReadNativeFile(prefix.Folder() / "system.reg").find("[HKEY_LOCAL_MACHINE\\Software\\Classes\\.gif]"),
            std::string::npos);
  EXPECT_NE(ReadNativeFile(prefix.Folder() / "user.reg").find("[HKEY_CURRENT_USER]\r\n\"RootValue\"=\"user\""),
            std::string::npos);
}

TEST(Registry, AnEmptyPrefixHasEmptyRoots) {
  test_support::ScopedPrefix prefix;
  DWORD size = 0;
  // The root exists even when nothing has been stored, so the missing value is what gets reported,
  // not a bad handle or key.
  EXPECT_EQ(RegQueryValueExA(HKEY_CLASSES_ROOT, "x", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(EnumKey(HKEY_CLASSES_ROOT, 0), "<error 259>");
  EXPECT_EQ(RegDeleteValueA(HKEY_CLASSES_ROOT, "x"), ERROR_FILE_NOT_FOUND);
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "CLSID", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(prefix.Folder() / "system.reg"));  // reading writes nothing
}

TEST(Registry, QueryValueExReportsSizesAsWindowsDoes) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Sizes");
  ASSERT_EQ(SetString(key, "Name", "abc"), ERROR_SUCCESS);

  DWORD type = 0, size = 0;
  // A null buffer asks for the size alone. It counts the NUL: "abc" needs 4.
  EXPECT_EQ(RegQueryValueExA(key, "NAME", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 4u);

  BYTE buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
  // One byte too few: the call reports the 4 it needs and writes no part of the value, so the
  // first '#' survives.
  size = 3;
  EXPECT_EQ(RegQueryValueExA(key, "name", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(buffer[0], '#');
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "name", nullptr, nullptr, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  // Compares 5 bytes to show that nothing was written past the 4 that belong to the value.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), std::string("abc\0#", 5));
  // With neither buffer nor size this only asks whether the value exists and what type it has.
  EXPECT_EQ(RegQueryValueExA(key, "name", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);

  // A missing value leaves the type alone; the size is cleared only when no buffer is given.
  type = 12345;
  size = 99;
  EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(type, 12345u);
  EXPECT_EQ(size, 0u);
  // With a buffer given, the size of a missing value must keep what the caller passed in.
  size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExA(key, "Other", nullptr, &type, buffer, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(size, sizeof buffer);

  DWORD reserved = 0;
  // The reserved argument must be null, even when it points to a zero.
  EXPECT_EQ(RegQueryValueExA(key, "name", &reserved, &type, nullptr, &size), ERROR_INVALID_PARAMETER);
  // A buffer without a size is refused, since the call could not know how much it may write.
  EXPECT_EQ(RegQueryValueExA(key, "name", nullptr, &type, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(0xBADu, "name", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);

  // The default value answers to a null name and to "".
  ASSERT_EQ(SetString(key, nullptr, "default"), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, ""), Text("default"));
  EXPECT_EQ(Query(key, nullptr), Text("default"));
}

TEST(Registry, QueryValueReadsTheDefaultValueOfASubKey) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CLASSES_ROOT, "FrontPage.Explorer.5.0\\CLSID");
  // This key gets no default value, which is a different case from a key that does not exist.
  RegCloseKey(Create(HKEY_CLASSES_ROOT, "Empty"));
  const HKEY unterminated = Create(HKEY_CLASSES_ROOT, "Unterminated");
  ASSERT_EQ(SetString(key, "", "{1234}"), ERROR_SUCCESS);
  ASSERT_EQ(SetBytes(unterminated, "", REG_SZ, "abc"), ERROR_SUCCESS);

  LONG size = 0;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "FrontPage.Explorer.5.0\\CLSID", nullptr, &size), ERROR_SUCCESS);
  // "{1234}" has 6 characters, and the NUL makes 7.
  EXPECT_EQ(size, 7);
  char buffer[16];
  // A buffer without a size is an error. With both left out the call merely checks that the key is
  // there.
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Empty", buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, "Empty", nullptr, nullptr), ERROR_SUCCESS);

  // No default value reads as "" (size 1); one stored without its NUL comes back terminated.
  const struct {
    HKEY key;
    const char* subKey;
    LONG bufferSize;
    LONG status;
    LONG size;
    const char* text;
  } cases[] = {
      {HKEY_CLASSES_ROOT, "FrontPage.Explorer.5.0\\CLSID", 6, ERROR_MORE_DATA, 7, "untouched"},
      {HKEY_CLASSES_ROOT, "frontpage.explorer.5.0\\clsid", 16, ERROR_SUCCESS, 7, "{1234}"},
      {key, nullptr, 16, ERROR_SUCCESS, 7, "{1234}"},
      {HKEY_CLASSES_ROOT, "Empty", 16, ERROR_SUCCESS, 1, ""},
      {HKEY_CLASSES_ROOT, "Unterminated", 16, ERROR_SUCCESS, 4, "abc"},
      {HKEY_CLASSES_ROOT, "Missing\\Key", 16, ERROR_FILE_NOT_FOUND, 16, "untouched"},
      {HKEY_CLASSES_ROOT, "\\Empty", 16, ERROR_SUCCESS, 1, ""},
      {HKEY_CURRENT_USER, "\\Empty", 16, ERROR_BAD_PATHNAME, 16, "untouched"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subKey ? c.subKey : "(null)");
    // Filled anew for each row, so that rows expecting "untouched" prove that a failed call wrote
    // nothing. Of the failures, only the too small buffer changes the size, from 6 to the 7
    // needed; the others leave 16.
    std::strcpy(buffer, "untouched");
    size = c.bufferSize;
    EXPECT_EQ(RegQueryValueA(c.key, c.subKey, buffer, &size), c.status);
    EXPECT_EQ(size, c.size);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(Registry, SetValueKeepsTheBytesAsGiven) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Bytes");
  const struct {
    const char* name;
    DWORD type;
    // A std::string with an explicit length, because several rows hold NUL bytes at which a plain
    // literal would be cut off.
    std::string data;
  } cases[] = {
      {"Inner nul", REG_SZ, std::string("abc\0def", 7)},
      {"No nul", REG_SZ, "abc"},
      {"Empty", REG_SZ, ""},
      {"Binary", REG_BINARY, std::string("\0\x01\xFF\r\n", 5)},
      {"Dword", REG_DWORD, std::string("\x0a\0\0\0", 4)},
      {"Raw type", 0x4242, "raw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No type is checked against its data: an unknown type such as 0x4242 and a string without its
    // NUL both come back as they went in.
    ASSERT_EQ(SetBytes(key, c.name, c.type, c.data), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(Query(key, c.name, &type), c.data);
    EXPECT_EQ(type, c.type);
  }
  // Null data is an error only when the count says there are bytes to read. With a count of 0 it
  // stores an empty value, which Query tells apart from a missing one.
  EXPECT_EQ(RegSetValueExA(key, "Null", 0, REG_BINARY, nullptr, 4), ERROR_NOACCESS);
  EXPECT_EQ(RegSetValueExA(key, "Null", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "Null"), "");
  // No line of the registry file could hold such a name.
  EXPECT_EQ(SetString(key, "Two\nLines", "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(SetString(0xBADu, "x", "y"), ERROR_INVALID_HANDLE);
}

TEST(Registry, AStringCountWithoutItsNulKeepsTheNulThatFollows) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Counts");
  // 10 letters and the NUL of the literal, 11 bytes in all.
  static const char kString[] = "FullString";
  static const char kMulti[] = "Aa\0Bb\0Cc\0";  // and the NUL that ends the literal
  const struct {
    DWORD type;
    const char* data;
    // For the string types, a count that stops just before a NUL is extended by one. 10 of
    // "FullString" stores 11 bytes, while 9 is followed by 'g' and stays 9. In kMulti, 8 ends on
    // the last 'c' and becomes 9, but 9 already ends in a NUL and stays 9. Binary and dword data
    // keep their count.
    DWORD count;
    std::string stored;
  } cases[] = {
      {REG_SZ, kString, 11, "FullString\0"s},
      {REG_SZ, kString, 10, "FullString\0"s},  // how RegKey passes text on the NT family
      {REG_SZ, kString, 9, "FullStrin"},       // the next byte is no NUL
      {REG_SZ, kString, 0, ""},
      {REG_EXPAND_SZ, kString, 10, "FullString\0"s},
      {REG_MULTI_SZ, kMulti, 9, "Aa\0Bb\0Cc\0"s},  // ends in a NUL already
      {REG_SZ, kMulti, 8, "Aa\0Bb\0Cc\0"s},
      {REG_BINARY, kString, 10, "FullString"},
      {REG_DWORD, "\x01\x02\x03", 3, "\x01\x02\x03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.count));
    // Each row overwrites the same value, with a new type as well as new data.
    ASSERT_EQ(RegSetValueExA(key, "v", 0, c.type, reinterpret_cast<const BYTE*>(c.data), c.count), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "v"), c.stored);
  }

  // Strings kept with their NUL are strings in the file, as a person reads them.
  ASSERT_EQ(RegSetValueExA(key, "Title", 0, REG_SZ, reinterpret_cast<const BYTE*>("Blue Sky"), 8), ERROR_SUCCESS);
  // The count of 8 leaves out the NUL after "Blue Sky". The value is stored with it and so can be
  // written as quoted text.
  EXPECT_NE(ReadNativeFile(prefix.Folder() / "user.reg").find("\"Title\"=\"Blue Sky\"\r\n"), std::string::npos);
}

TEST(Registry, QueryValueExEndsAStringStoredWithoutItsNulWhenThereIsRoom) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Ends");
  // The '#' that SetBytes puts after the data keeps the stored value at 9 bytes without a NUL.
  ASSERT_EQ(SetBytes(key, "Text", REG_SZ, "FullStrin"), ERROR_SUCCESS);
  ASSERT_EQ(SetBytes(key, "Multi", REG_MULTI_SZ, "Aa\0Bb\0C"s), ERROR_SUCCESS);
  ASSERT_EQ(SetBytes(key, "Bin", REG_BINARY, "abc"), ERROR_SUCCESS);
  ASSERT_EQ(SetBytes(key, "Empty", REG_SZ, ""), ERROR_SUCCESS);
  const struct {
    const char* name;
    // The size passed in, which may be less than the 12 bytes of the real buffer, so that writes
    // beyond it show up.
    DWORD room;
    std::string buffer;
  } cases[] = {
      {"Text", 9, "FullStrin###"},     {"Text", 10, "FullStrin\0##"s},
      {"Multi", 7, "Aa\0Bb\0C#####"s}, {"Multi", 9, "Aa\0Bb\0C\0####"s},  // one NUL only
      {"Bin", 10, "abc#########"},     {"Empty", 10, "############"},
  };
  // A stored string lacking its NUL gets one when a byte is free: "Text" with room for 9 has none
  // added, with room for 10 it has one at index 9. "Multi" fills 7 of 9 and gets a single NUL,
  // leaving index 8 alone. Binary data and an empty string get nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.room));
    std::string buffer(12, '#');
    DWORD size = c.room;
    EXPECT_EQ(RegQueryValueExA(key, c.name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &size),
              ERROR_SUCCESS);
    // The added NUL is not counted. The reported size remains that of the stored bytes.
    EXPECT_EQ(size, Query(key, c.name).size());
    EXPECT_EQ(buffer, c.buffer);
  }
}

TEST(Registry, DeletingValuesAndKeys) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Doomed");
  ASSERT_EQ(SetString(key, "v", "x"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Query(key, "v"), "<error 2>");

  RegCloseKey(Create(key, "Child"));
  // A deletion never takes sub-keys along. The child has to go first, after which the parent can
  // be deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Doomed"), ERROR_ACCESS_DENIED);  // it has a sub-key
  // Null and "" differ here: null is refused, while "" means the key of the handle itself.
  EXPECT_EQ(RegDeleteKeyA(key, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyA(key, "Nothing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(key, "CHILD"), ERROR_SUCCESS);
  EXPECT_EQ(EnumKey(key, 0), "<error 259>");
  // The roots cannot be deleted, nor can .Default, which is the current user's root under another
  // name.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_USERS, ".Default"), ERROR_ACCESS_DENIED);

  // An empty sub-key deletes the key the handle holds.
  EXPECT_EQ(RegDeleteKeyA(key, ""), ERROR_SUCCESS);
  HKEY result = 0;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Doomed", &result), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, AKeyDeletedWhileOpenStaysDeleted) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Gone");
  // A second handle to the same key, to show that a deletion reaches handles other than one used
  // to make it.
  const HKEY other = Create(HKEY_CURRENT_USER, "Software\\Gone");
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Gone"), ERROR_SUCCESS);
  // Handles belong to the key they opened, not to its path. If they looked the path up again, the
  // calls below would work on this new key instead of failing.
  RegCloseKey(Create(HKEY_CURRENT_USER, "software\\gone"));  // a new key of the same name

  HKEY result = 0;
  // 1018 is ERROR_KEY_DELETED, the code that the other calls here return by name.
  EXPECT_EQ(Query(key, "v"), "<error 1018>");
  EXPECT_EQ(SetString(key, "v", "x"), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCreateKeyA(other, "Sub", &result), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyA(other, "Sub", &result), ERROR_KEY_DELETED);
  EXPECT_EQ(EnumKey(key, 0), "<error 1018>");
  EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_KEY_DELETED);
  // A handle to a deleted key is still an open handle and has to be closed.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, KeyNamesWithinWindowsLimits) {
  test_support::ScopedPrefix prefix;
  HKEY key = 0;
  // 255 characters is the longest name for a single key, and one more is refused.
  const std::string longest(255, 'k');
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, longest.c_str(), &key), ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (longest + "k").c_str(), &key), ERROR_INVALID_PARAMETER);
  std::string deep;
  // Each part is short, so it is the depth of 513 keys that makes the path invalid.
  for (int i = 0; i < 513; ++i) deep += "d\\";
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, deep.c_str(), &key), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Line\r\nBreak", &key), ERROR_INVALID_PARAMETER);
}

TEST(Registry, WhatOneProcessWritesTheNextOneReads) {
  test_support::ScopedPrefix prefix;
  // Every byte value once, so that a byte damaged by writing or parsing the file is noticed.
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes += static_cast<char>(i);
  const struct {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"All bytes", REG_BINARY, allBytes},
      {"Inner nul", REG_SZ, std::string("abc\0def", 7)},
      {"No nul", REG_SZ, "abc"},
      {"Line breaks", REG_SZ, std::string("a\r\nb\0", 5)},
      {"Caf\xE9 \"quoted\" \\", REG_SZ, std::string("\xE9\x80\xFF\0", 4)},
      {"Long", REG_BINARY, std::string(1 << 20, 'L')},
      {"Dword", REG_DWORD, std::string("\x01\x02\x03\x04", 4)},
      {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
      {"Raw type", 0x4242, "raw"},
  };
  // The writer is a process of its own; this one has not read the prefix yet, so it reads the files.
  ASSERT_EQ(InChild([&] {
              // An assertion failing in here would be recorded in the child and lost to the
              // parent. Each step has its own exit code instead, so the number tells which one
              // failed.
              HKEY key = 0;
              if (RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Kept \xE9", &key) != ERROR_SUCCESS) return 1;
              for (const auto& c : cases)
                if (SetBytes(key, c.name, c.type, c.data) != ERROR_SUCCESS) return 2;
              if (RegCreateKeyA(HKEY_CLASSES_ROOT, ".gif", &key) != ERROR_SUCCESS) return 3;
              return SetString(key, nullptr, "giffile") == ERROR_SUCCESS ? 0 : 4;
            }),
            0);
  HKEY key = 0;
  // ASCII letters match in either case. The byte 0xE9 is given unchanged.
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "software\\KEPT \xE9", &key), ERROR_SUCCESS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DWORD type = 0;
    EXPECT_EQ(Query(key, c.name, &type), c.data);
    EXPECT_EQ(type, c.type);
  }
  char name[64];
  LONG size = sizeof name;
  EXPECT_EQ(RegQueryValueA(HKEY_CLASSES_ROOT, ".gif", name, &size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "giffile");

  const std::string user = ReadNativeFile(prefix.Folder() / "user.reg");
  // Searching backwards from position 0 can match only there, so this demands that the file begin
  // with the text. The parent key Software gets a section of its own although it has no values.
  EXPECT_EQ(user.rfind(
                "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kept \xE9]\r\n", 0),
            0u);
  // Quoted text cannot show a NUL in the middle, so the string is written as hex bytes with its
  // type, 1 for REG_SZ.
  EXPECT_NE(user.find("\"Inner nul\"=hex(1):61,62,63,00,64,65,66\r\n"), std::string::npos);
  // Quotes and backslashes are escaped in the name, while bytes above 0x7F go into the file as
  // they are. The NUL at the end is not written.
  EXPECT_NE(user.find("\"Caf\xE9 \\\"quoted\\\" \\\\\"=\"\xE9\x80\xFF\"\r\n"), std::string::npos);
  EXPECT_NE(ReadNativeFile(prefix.Folder() / "system.reg")
                .find("[HKEY_LOCAL_MACHINE\\Software\\Classes\\.gif]\r\n@=\"giffile\"\r\n"),
            std::string::npos);
}

TEST(Registry, OpenHandlesSeeWhatAnotherProcessChanged) {
  test_support::ScopedPrefix prefix;
  const HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
  ASSERT_EQ(SetString(key, "v", "one"), ERROR_SUCCESS);
  // Reads the value once before the child changes it, so that the next query shows whether this
  // process notices the newer file.
  ASSERT_EQ(Query(key, "v"), Text("one"));

  ASSERT_EQ(InChild([] {
              HKEY other = 0;
              if (RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Shared", &other) != ERROR_SUCCESS) return 1;
              if (SetString(other, "v", "two") != ERROR_SUCCESS) return 2;
              return SetString(other, "w", "new") == ERROR_SUCCESS ? 0 : 3;
            }),
            0);
  EXPECT_EQ(Query(key, "v"), Text("two"));
  EXPECT_EQ(Query(key, "w"), Text("new"));

  // A hand edit in place counts as well.
  const auto file = prefix.Folder() / "user.reg";
  std::string text = ReadNativeFile(file);
  // The replacement is as long as the text it replaces. The file keeps its size, so a change of
  // size alone would not reveal the edit.
  text.replace(text.find("\"two\""), 5, "\"TWO\"");
  WriteNativeFile(file, text);
  EXPECT_EQ(Query(key, "v"), Text("TWO"));

  ASSERT_EQ(InChild([] { return RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Shared") == ERROR_SUCCESS ? 0 : 1; }), 0);
  // The deletion made in the other process reaches the handle opened here, with the same code as a
  // deletion made in this one.
  EXPECT_EQ(Query(key, "v"), "<error 1018>");
}

TEST(Registry, ConcurrentWritersLoseNothing) {
  test_support::ScopedPrefix prefix;
  constexpr int kEach = 150;
  // Returns the body for one child. The tag is captured by value because the parameter is gone by
  // the time the body runs.
  const auto writer = [](char tag) {
    return [tag] {
      HKEY key = 0;
      if (RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Race", &key) != ERROR_SUCCESS) return 1;
      // Each value is a change to the same file by two processes at once. A writer that saved an
      // older view of the file would wipe out values the other had just added.
      for (DWORD i = 0; i < kEach; ++i) {
        const std::string name = tag + std::to_string(i);
        if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4) != ERROR_SUCCESS)
          return 2;
      }
      return 0;
    };
  };
  // Both children are started before either is waited for, as otherwise their writes could not
  // overlap.
  const pid_t first = StartChild(writer('a'));
  const pid_t second = StartChild(writer('b'));
  ASSERT_EQ(WaitChild(first), 0);
  ASSERT_EQ(WaitChild(second), 0);

  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Race", &key), ERROR_SUCCESS);
  for (const char tag : {'a', 'b'}) {
    for (DWORD i = 0; i < kEach; ++i) {
      const std::string name = tag + std::to_string(i);
      // The bytes are compared as the DWORD lies in memory, the same way the writer passed them,
      // so byte order does not matter.
      EXPECT_EQ(Query(key, name.c_str()), std::string(reinterpret_cast<const char*>(&i), 4)) << name;
    }
  }
}

TEST(Registry, AFileThatDoesNotParseIsReportedAndNeverOverwritten) {
  test_support::ScopedPrefix prefix;
  // Opened while both files are fine, to be used again after the other file has broken.
  const HKEY user = Create(HKEY_CURRENT_USER, "Software\\Fine");
  const auto file = prefix.Folder() / "system.reg";
  const std::string bad = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\"x\"=dword:zz\r\n\xFF\0rest"s;
  WriteNativeFile(file, bad);

  HKEY key = 0;
  char name[32];
  // Reading and changing calls alike fail with the same code, through HKEY_CLASSES_ROOT as well,
  // since its data lies in the same file.
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_BADDB);
  EXPECT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, ".gif", &key), ERROR_BADDB);
  EXPECT_EQ(SetString(HKEY_LOCAL_MACHINE, "v", "x"), ERROR_BADDB);
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software"), ERROR_BADDB);
  EXPECT_EQ(RegDeleteValueA(HKEY_LOCAL_MACHINE, "x"), ERROR_BADDB);
  EXPECT_EQ(RegEnumKeyA(HKEY_LOCAL_MACHINE, 0, name, sizeof name), ERROR_BADDB);
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "x"), "<error 1009>");
  EXPECT_EQ(RegistryLoadError(), file.string() + ":4: a dword that is not 1 to 8 hex digits");
  // Compared byte for byte after the failed changes: writing now would destroy what a person could
  // still repair.
  EXPECT_EQ(ReadNativeFile(file), bad);

  // The user's file is a file of its own.
  EXPECT_EQ(SetString(user, "v", "still works"), ERROR_SUCCESS);
  EXPECT_EQ(Query(user, "v"), Text("still works"));

  // Mended by hand, it is read again.
  WriteNativeFile(file, "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\"x\"=dword:0000000c\r\n");
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
  // The hex digits 0000000c are the number 12, stored with its lowest byte first.
  EXPECT_EQ(Query(key, "x"), std::string("\x0c\0\0\0", 4));
  // A successful read clears the message of the earlier failure.
  EXPECT_EQ(RegistryLoadError(), "");

  // A handle opened before its file broke fails too.
  WriteNativeFile(prefix.Folder() / "user.reg", "not a registry file");
  EXPECT_EQ(Query(user, "v"), "<error 1009>");
  EXPECT_EQ(RegistryLoadError(),
            (prefix.Folder() / "user.reg").string() + ":1: the file does not begin with \"REGEDIT4\"");
}

TEST(Registry, ABatchWritesEachChangedFileOnceWhenItCommits) {
  test_support::ScopedPrefix prefix;
  ASSERT_EQ(SetString(HKEY_CLASSES_ROOT, "Before", "x"), ERROR_SUCCESS);
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "Before", "x"), ERROR_SUCCESS);
  // What the files hold before the batch, to compare with while it is open.
  const std::string system = ReadNativeFile(prefix.Folder() / "system.reg");
  const std::string user = ReadNativeFile(prefix.Folder() / "user.reg");
  // Made after the first two writes, so that the counts below begin with the batch.
  test_support::ReplacementCounter replacements(prefix.Folder());
  {
    RegistryBatch batch;
    // Five keys with two values each change system.reg many times, yet its count must rise by just
    // 1.
    for (int i = 0; i < 5; ++i) {
      const HKEY key = Create(HKEY_CLASSES_ROOT, ("CLSID\\{" + std::to_string(i) + "}\\InprocServer32").c_str());
      ASSERT_EQ(SetString(key, nullptr, "library.dll"), ERROR_SUCCESS);
      ASSERT_EQ(SetString(key, "ThreadingModel", "Apartment"), ERROR_SUCCESS);
      RegCloseKey(key);
    }
    ASSERT_EQ(SetString(HKEY_CURRENT_USER, "During", "y"), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueA(HKEY_CLASSES_ROOT, "Before"), ERROR_SUCCESS);
    // This process sees its changes at once; the files do not hold them yet.
    EXPECT_EQ(Query(HKEY_CURRENT_USER, "During"), Text("y"));
    EXPECT_EQ(EnumKey(HKEY_CLASSES_ROOT, 0), "CLSID");
    EXPECT_EQ(ReadNativeFile(prefix.Folder() / "system.reg"), system);
    EXPECT_EQ(ReadNativeFile(prefix.Folder() / "user.reg"), user);
    EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);
  }
  EXPECT_EQ(replacements.Count("system.reg"), 1);
  EXPECT_EQ(replacements.Count("user.reg"), 1);
  const std::string written = ReadNativeFile(prefix.Folder() / "system.reg");
  // Looks for the key made last, with both its values in one section, so the single write holds
  // the end of the batch too.
  EXPECT_NE(written.find("[HKEY_LOCAL_MACHINE\\Software\\Classes\\CLSID\\{4}\\InprocServer32]\r\n"
                         "@=\"library.dll\"\r\n\"ThreadingModel\"=\"Apartment\"\r\n"),
            std::string::npos)
      << written;
  // The deletion made inside the batch is in the file as well.
  EXPECT_EQ(written.find("Before"), std::string::npos);
  EXPECT_NE(ReadNativeFile(prefix.Folder() / "user.reg").find("\"During\"=\"y\""), std::string::npos);

  // A batch that changes nothing writes nothing; after it, every change is written at once again.
  RegistryBatch().Commit();
  EXPECT_EQ(replacements.Count("system.reg"), 1);
  ASSERT_EQ(SetString(HKEY_CLASSES_ROOT, "After", "z"), ERROR_SUCCESS);
  // The count goes from 1 to 2 because the temporary batch has ended and no longer holds changes
  // back.
  EXPECT_EQ(replacements.Count("system.reg"), 2);
}

TEST(Registry, ABatchEndedWithoutCommitDropsItsChanges) {
  test_support::ScopedPrefix prefix;
  ASSERT_EQ(SetString(HKEY_CLASSES_ROOT, "Kept", "x"), ERROR_SUCCESS);
  const std::string system = ReadNativeFile(prefix.Folder() / "system.reg");
  // Declared outside both batches so that the handle can still be tried after they have ended.
  HKEY key = 0;
  {
    RegistryBatch outer;
    {
      RegistryBatch inner;  // joins the outer one: its commit writes nothing yet
      key = Create(HKEY_CLASSES_ROOT, "Dropped");
      ASSERT_EQ(SetString(key, "v", "y"), ERROR_SUCCESS);
      // Success here means only that the inner batch has handed its changes to the outer one,
      // which still decides their fate.
      EXPECT_EQ(inner.Commit(), ERROR_SUCCESS);
    }
    EXPECT_EQ(ReadNativeFile(prefix.Folder() / "system.reg"), system);
    // The inner batch has ended, yet its change stays visible as long as the outer one is open.
    EXPECT_EQ(Query(key, "v"), Text("y"));
  }
  EXPECT_EQ(ReadNativeFile(prefix.Folder() / "system.reg"), system);
  HKEY result = 0;
  EXPECT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "Dropped", &result), ERROR_FILE_NOT_FOUND);
  // The key existed only in the dropped changes, so its handle now behaves like that of a deleted
  // key.
  EXPECT_EQ(Query(key, "v"), "<error 1018>");
  // Dropping goes back to the state before the batch, not to an empty registry.
  EXPECT_EQ(Query(HKEY_CLASSES_ROOT, "Kept"), Text("x"));
}

TEST(Registry, ABatchThatCannotWriteSaysSo) {
  test_support::ScopedPrefix prefix;
  // A plain file stands where the prefix path needs a folder, so that folder cannot be created.
  WriteNativeFile(prefix.Folder() / "plain-file", "x");
  ::setenv("TINCTORIA_PREFIX", (prefix.Folder() / "plain-file" / "prefix").c_str(), 1);
  RegistryBatch batch;
  // The error comes from the change itself, not from the later commit, so the caller learns at
  // once which call failed.
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_CANTWRITE);
  EXPECT_EQ(batch.Commit(), ERROR_SUCCESS);  // nothing was changed
  // 2 is "not found": the refused change is not visible inside the batch either.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "v"), "<error 2>");
}

TEST(Registry, ARegeditExportServesAsTheUsersFileAndIsWrittenBackAsRegedit4) {
  test_support::ScopedPrefix prefix;
  // The byte order mark of UTF-16 with the low byte first. The loop gives each ASCII character its
  // zero high byte.
  std::string exported = "\xFF\xFE";
  for (const char c : std::string_view("Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_CURRENT_USER\\Software\\Kestrum]\r\n\"Logging\"=\"1\"\r\n")) {
    exported += c;
    exported += '\0';
  }
  WriteNativeFile(prefix.Folder() / "user.reg", exported);
  HKEY key = 0;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Kestrum", &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "Logging"), Text("1"));
  // Reading alone leaves the export as it is. It takes a change to have the file written again in
  // the other format.
  ASSERT_EQ(SetString(key, "Splash", "0"), ERROR_SUCCESS);
  // The whole file is compared: the value from the export survives, and the parent key Software,
  // absent from the export, gets its own section.
  EXPECT_EQ(ReadNativeFile(prefix.Folder() / "user.reg"),
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kestrum]\r\n"
            "\"Logging\"=\"1\"\r\n\"Splash\"=\"0\"\r\n\r\n");
}

TEST(Registry, TheFirstWriteCreatesThePrefixFolder) {
  test_support::ScopedPrefix prefix;
  // Two levels are missing, so creating just the last folder would not be enough.
  const auto nested = prefix.Folder() / "new" / "prefix";
  ::setenv("TINCTORIA_PREFIX", nested.c_str(), 1);
  ASSERT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_SUCCESS);
  EXPECT_TRUE(std::filesystem::exists(nested / "user.reg"));
}

TEST(Registry, AFailedWriteChangesNothing) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.Folder() / "plain-file", "x");
  ::setenv("TINCTORIA_PREFIX", (prefix.Folder() / "plain-file" / "prefix").c_str(), 1);
  HKEY key = 0;
  EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Never", &key), ERROR_CANTWRITE);
  // The key must not linger in memory after the failed write, or this process would see something
  // that no other one can.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Never", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetString(HKEY_CURRENT_USER, "v", "x"), ERROR_CANTWRITE);
  EXPECT_EQ(Query(HKEY_CURRENT_USER, "v"), "<error 2>");
  // This message concerns files that cannot be read, so a failed write leaves it empty.
  EXPECT_EQ(RegistryLoadError(), "");
}

}  // namespace
