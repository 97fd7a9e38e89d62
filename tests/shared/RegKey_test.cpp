/*
 * Checks RegKey against registry values written for each case: opening, creating, reading, writing
 * and closing keys, and the error code and description left after each kind of failure. A RegKey
 * holds at most one key, which its operations use unless they are given another handle, and it
 * closes that key before taking a new one and when it is destroyed. Several cases call the Windows
 * functions directly to see from outside what the object did to a handle or a stored value.
 */
#include "shared/RegKey.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "registry_values.h"
#include "scoped_prefix.h"

namespace {

constexpr const char* kPath = "Software\\Kestrum Software\\Test";

class RegKeyTest : public testing::Test {
 protected:
  void SetUp() override {
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, kPath, "Text", "hello");
    test_support::SetRegistryDword(win::HKEY_CURRENT_USER, kPath, "Number", 42);
    test_support::SetRegistryString(win::HKEY_CURRENT_USER, std::string(kPath) + "\\Sub", "", "default text");
  }
  // A member of the fixture, so it is in place before SetUp writes the first value.
  test_support::ScopedPrefix m_prefix;
};

// Takes the size explicitly, so that NUL bytes are part of the comparison instead of ending the
// string.
std::string Bytes(const win::BYTE* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

TEST_F(RegKeyTest, OperationsWithoutAKeyAreRefusedBeforeWindowsIsCalled) {
  const std::vector<std::pair<const char*, std::function<bool(RegKey&)>>> operations = {
      {"CloseKey", [](RegKey& k) { return k.CloseKey(); }},
      {"QueryValue",
       [](RegKey& k) {
         std::string v;
         return k.QueryValue("Sub", v);
       }},
      {"QueryValueEx",
       [](RegKey& k) {
         win::DWORD t = 0;
         win::BYTE b[8];
         return k.QueryValueEx("Text", 8, t, b);
       }},
      {"QueryValueEx_SZ",
       [](RegKey& k) {
         std::string v;
         return k.QueryValueEx_SZ("Text", v);
       }},
      {"SetValueEx",
       [](RegKey& k) {
         win::BYTE b[4] = {};
         return k.SetValueEx("N", 4, win::REG_DWORD, b);
       }},
      {"SetValueEx_SZ", [](RegKey& k) { return k.SetValueEx_SZ("T", "x", win::REG_SZ); }},
  };
  for (const auto& [name, operation] : operations) {
    RegKey key;
    // No key is held after this, but the error code is set. Each operation has to replace it with
    // kNoKeyOpen, which proves that the code checked below is its own.
    key.OpenKey(win::HKEY_CURRENT_USER, "Software\\Missing");  // leaves a Windows error behind
    ASSERT_EQ(key.GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(operation(key)) << name;
    EXPECT_EQ(key.GetLastError(), RegKey::kNoKeyOpen) << name;
    EXPECT_EQ(key.GetErrorDescription(), "Internal error: Registry operation without opening a key.") << name;
  }
}

TEST_F(RegKeyTest, OpensReadsAndDescribesWindowsErrors) {
  RegKey key;
  EXPECT_EQ(key.GetErrorDescription(), "The operation completed successfully.\r\n");
  EXPECT_FALSE(key.OpenKey(win::HKEY_CURRENT_USER, "Software\\Missing"));
  EXPECT_EQ(key.hKey(), 0u);
  EXPECT_EQ(key.GetErrorDescription(), "The system cannot find the file specified.\r\n");

  // Spelled in another case than kPath on purpose: registry key and value names ignore case, as
  // the lookup of "text" below shows too.
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, "SOFTWARE\\kestrum software\\test"));
  EXPECT_NE(key.hKey(), 0u);
  EXPECT_EQ(key.GetLastError(), 0);
  std::string text = "unchanged";
  EXPECT_TRUE(key.QueryValueEx_SZ("text", text));
  EXPECT_EQ(text, "hello");
  EXPECT_TRUE(key.QueryValue("Sub", text));
  EXPECT_EQ(text, "default text");
  EXPECT_TRUE(key.CloseKey());
  EXPECT_EQ(key.hKey(), 0u);
}

TEST_F(RegKeyTest, QueryValueEx_SZTakesPlainStringsOnly) {
  // The explicit length of 7 keeps the NUL after the six characters in the stored data.
  test_support::SetRegistryValue(win::HKEY_CURRENT_USER, kPath, "Expand", win::REG_EXPAND_SZ,
                                 std::string("%TEMP%\0", 7));
  for (const char* name : {"Number", "Expand", "Missing"}) {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
    std::string text = "unchanged";
    EXPECT_FALSE(key.QueryValueEx_SZ(name, text)) << name;
    // A failed read leaves the caller's string as it was.
    EXPECT_EQ(text, "unchanged") << name;
    // A missing value also ends here, not with Windows' "not found".
    EXPECT_EQ(key.GetLastError(), RegKey::kWrongType) << name;
    EXPECT_EQ(key.GetErrorDescription(), "Internal error: Data type supplied is invalid.") << name;
  }
}

TEST_F(RegKeyTest, AStringEndsAtItsFirstNul) {
  // Eight bytes with a NUL in the middle; without the length, the string would already be cut to
  // "abc" before it reached the registry.
  test_support::SetRegistryValue(win::HKEY_CURRENT_USER, kPath, "Cut", win::REG_SZ, std::string("abc\0def\0", 8));
  test_support::SetRegistryValue(win::HKEY_CURRENT_USER, kPath, "Bare", win::REG_SZ, "no terminator");
  test_support::SetRegistryValue(win::HKEY_CURRENT_USER, kPath, "Empty", win::REG_SZ, "");
  test_support::SetRegistryString(win::HKEY_CURRENT_USER, std::string(kPath) + "\\CutDefault", "",
                                  std::string("x\0y", 3));
  RegKey key;
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
  // Text after the first NUL is dropped, data without a NUL is taken whole, and a value with no
  // data at all reads as an empty string.
  const std::pair<const char*, const char*> cases[] = {{"Cut", "abc"}, {"Bare", "no terminator"}, {"Empty", ""}};
  for (const auto& [name, expected] : cases) {
    std::string text = "unchanged";
    EXPECT_TRUE(key.QueryValueEx_SZ(name, text)) << name;
    EXPECT_EQ(text, expected) << name;
  }
  std::string text;
  EXPECT_TRUE(key.QueryValue("CutDefault", text));
  EXPECT_EQ(text, "x");
}

TEST_F(RegKeyTest, QueryValueExNeedsABufferForTheWholeValue) {
  RegKey key;
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
  // Filled with a value the registry data does not contain, so that even a partial write would
  // show.
  win::BYTE buffer[6] = {9, 9, 9, 9, 9, 9};
  win::DWORD type = 0;
  EXPECT_FALSE(key.QueryValueEx("Text", 5, type, buffer));  // "hello" and its NUL need 6
  EXPECT_EQ(key.GetLastError(), RegKey::kBufferTooSmall);
  // After kBufferTooSmall the error data holds the size needed, here 6 for a buffer given as 5.
  EXPECT_EQ(key.GetErrorData(), 6);
  EXPECT_EQ(key.GetErrorDescription(), "Insufficient buffer length. Please supplu more buffer.");
  EXPECT_EQ(Bytes(buffer, 6), std::string(6, '\x09')) << "nothing is read";

  EXPECT_TRUE(key.QueryValueEx("Text", 6, type, buffer));
  EXPECT_EQ(type, win::REG_SZ);
  EXPECT_EQ(Bytes(buffer, 6), std::string("hello\0", 6));
  EXPECT_EQ(key.GetLastError(), 0);

  EXPECT_FALSE(key.QueryValueEx("Missing", 6, type, buffer));
  EXPECT_EQ(key.GetLastError(), win::ERROR_FILE_NOT_FOUND);
}

TEST_F(RegKeyTest, SetOperationsAcceptOnlyTheirKindOfType) {
  RegKey key;
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
  const win::BYTE four[4] = {1, 0, 0, 0};
  // The two writers divide the types between them: these four are for SetValueEx_SZ, the ones in
  // the next loop for SetValueEx. What one refuses with kWrongType, the other accepts.
  for (win::DWORD type : {win::REG_SZ, win::REG_EXPAND_SZ, win::REG_LINK, win::REG_MULTI_SZ}) {
    EXPECT_FALSE(key.SetValueEx("Refused", 4, type, four)) << type;
    EXPECT_EQ(key.GetLastError(), RegKey::kWrongType) << type;
    EXPECT_TRUE(key.SetValueEx_SZ("Accepted", "x", type)) << type;
  }
  for (win::DWORD type : {win::REG_NONE, win::REG_BINARY, win::REG_DWORD, 11u}) {
    EXPECT_FALSE(key.SetValueEx_SZ("Refused", "x", type)) << type;
    EXPECT_EQ(key.GetLastError(), RegKey::kWrongType) << type;
    EXPECT_TRUE(key.SetValueEx("Accepted", 4, type, four)) << type;
  }
  std::string text;
  // A string written under this name by a refused call would be read here; the missing value gives
  // kWrongType instead.
  EXPECT_FALSE(key.QueryValueEx_SZ("Refused", text));
  EXPECT_EQ(key.GetLastError(), RegKey::kWrongType) << "never written";
}

// On the NT family the count RegKey passes leaves the NUL out; the registry keeps the NUL that
// follows the text, as Windows does.
TEST_F(RegKeyTest, WrittenStringsAreAnsiAndKeepTheirNul) {
  RegKey key;
  ASSERT_TRUE(key.CreateKey(win::HKEY_CURRENT_USER, "Software\\Kestrum Software\\New\\Deeper"));
  // The text goes in as UTF-8 and is stored in the ANSI code page: the two bytes of the accented
  // letter become e9 and the three of the euro sign become 80. With the NUL that makes 7 bytes.
  ASSERT_TRUE(key.SetValueEx_SZ("Name", "caf\xc3\xa9 \xe2\x82\xac", win::REG_SZ));
  win::BYTE raw[16] = {};
  win::DWORD type = 0;
  ASSERT_TRUE(key.QueryValueEx("Name", sizeof raw, type, raw));
  EXPECT_EQ(key.GetErrorData(), 0);
  win::DWORD size = 0;
  // Passing no data buffer makes Windows return the size alone, which tells how many bytes of raw
  // belong to the value.
  ASSERT_EQ(win::RegQueryValueExA(key.hKey(), "Name", nullptr, &type, nullptr, &size), win::ERROR_SUCCESS);
  EXPECT_EQ(Bytes(raw, size), std::string("caf\xe9 \x80\0", 7));
  std::string text;
  EXPECT_TRUE(key.QueryValueEx_SZ("Name", text));
  EXPECT_EQ(text, "caf\xc3\xa9 \xe2\x82\xac");

  // 1 << 20 is 1,048,576 characters, to show that a long string is read back whole.
  const std::string longText(1 << 20, 'x');
  ASSERT_TRUE(key.SetValueEx_SZ("Long", longText, win::REG_SZ));
  EXPECT_TRUE(key.QueryValueEx_SZ("Long", text));
  EXPECT_EQ(text, longText);

  win::DWORD number = 7;
  ASSERT_TRUE(key.SetValueEx("Number", sizeof number, win::REG_DWORD, reinterpret_cast<const win::BYTE*>(&number)));
  win::DWORD back = 0;
  EXPECT_TRUE(key.QueryValueEx("Number", sizeof back, type, reinterpret_cast<win::BYTE*>(&back)));
  EXPECT_EQ(type, win::REG_DWORD);
  EXPECT_EQ(back, 7u);
}

TEST_F(RegKeyTest, OpeningAnotherKeyClosesTheFirst) {
  RegKey key;
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
  const win::HKEY first = key.hKey();
  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, std::string(kPath) + "\\Sub"));
  // Needed before the next check: if both handles had the same value, closing first there would
  // close the key the object still holds.
  ASSERT_NE(key.hKey(), first);
  // Windows refuses to close a handle twice, so this error means the object had already closed it.
  EXPECT_EQ(win::RegCloseKey(first), win::ERROR_INVALID_HANDLE) << "the first key is closed";
  std::string text;
  EXPECT_TRUE(key.QueryValueEx_SZ("", text));
  EXPECT_EQ(text, "default text");
}

TEST_F(RegKeyTest, AKeyThatWillNotCloseIsKept) {
  // Not an open key, so every attempt to close it fails.
  constexpr win::HKEY kBogus = 0x1234;
  RegKey key;
  // An object that holds nothing takes the handle without testing it; the trouble shows at the
  // first attempt to replace it.
  key.hKey(kBogus);
  EXPECT_EQ(key.GetLastError(), 0);
  // The held key must be closed before the new one is opened. That fails, so nothing is opened and
  // the old handle stays. CreateKey and the hKey setter follow the same rule below.
  EXPECT_FALSE(key.OpenKey(win::HKEY_CURRENT_USER, kPath));
  EXPECT_EQ(key.GetLastError(), RegKey::kCloseFailed);
  EXPECT_EQ(key.hKey(), kBogus);
  // The object's own message is followed by the Windows text for the error that closing returned.
  EXPECT_EQ(key.GetErrorDescription(), "Internal error: Failed to close previous key.\r\nThe handle is invalid.\r\n");
  EXPECT_FALSE(key.CreateKey(win::HKEY_CURRENT_USER, kPath));
  EXPECT_EQ(key.GetLastError(), RegKey::kCloseFailed);
  key.hKey(win::HKEY_CURRENT_USER);
  EXPECT_EQ(key.GetLastError(), RegKey::kCloseFailed);
  EXPECT_EQ(key.hKey(), kBogus);
}

TEST_F(RegKeyTest, AnAdoptedHandleIsUsedAndClosedByTheObject) {
  win::HKEY raw = 0;
  ASSERT_EQ(win::RegOpenKeyA(win::HKEY_CURRENT_USER, kPath, &raw), win::ERROR_SUCCESS);
  {
    RegKey key;
    ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, "Software"));
    const win::HKEY previous = key.hKey();
    // From here on the object owns raw and closes it at the end of the block; the caller must not
    // use it after that.
    key.hKey(raw);
    EXPECT_EQ(key.GetLastError(), 0);
    EXPECT_EQ(win::RegCloseKey(previous), win::ERROR_INVALID_HANDLE) << "the held key was closed first";
    std::string text;
    EXPECT_TRUE(key.QueryValueEx_SZ("Text", text));
    EXPECT_EQ(text, "hello");
  }
  EXPECT_EQ(win::RegCloseKey(raw), win::ERROR_INVALID_HANDLE) << "closed when the object went away";
}

TEST_F(RegKeyTest, AGivenHandleIsUsedInsteadOfTheHeldKey) {
  test_support::SetRegistryString(win::HKEY_CLASSES_ROOT, ".gif", "", "giffile");
  RegKey key;
  std::string text;
  // A handle passed in serves for this one call, even while the object holds no key, and is not
  // adopted.
  EXPECT_TRUE(key.QueryValue(".gif", text, win::HKEY_CLASSES_ROOT));
  EXPECT_EQ(text, "giffile");
  EXPECT_EQ(key.hKey(), 0u);

  ASSERT_TRUE(key.OpenKey(win::HKEY_CURRENT_USER, "Software"));
  win::HKEY other = 0;
  ASSERT_EQ(win::RegOpenKeyA(win::HKEY_CURRENT_USER, kPath, &other), win::ERROR_SUCCESS);
  EXPECT_TRUE(key.QueryValueEx_SZ("Text", text, other));
  EXPECT_EQ(text, "hello");
  EXPECT_TRUE(key.SetValueEx_SZ("Written", "there", win::REG_SZ, other));
  // The value was written under kPath through other. The object still holds "Software", where no
  // such value exists.
  EXPECT_FALSE(key.QueryValueEx_SZ("Written", text)) << "the held key was not touched";
  // Handles passed to single calls stay with the caller, who has to close them.
  win::RegCloseKey(other);
}

}  // namespace
