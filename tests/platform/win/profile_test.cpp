/*
 * Checks the private-profile calls on real files under a ScopedPrefix. The fixture writes one
 * theme file before each test; Get returns the buffer a caller would see, and File reads the raw
 * bytes back from disk, so both sides can be compared. Null arguments choose the operation: a null
 * section or key lists names when reading, and a null key, value or section data deletes when
 * writing.
 */
#include "win/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "scoped_prefix.h"

namespace {
using namespace std::string_literals;
using test_support::ReadNativeFile;
using test_support::WriteNativeFile;

// Holds a line for each reading rule: quotes, blanks, a comment, a missing equals sign, a NUL, a
// repeated key and a repeated section. The s suffix keeps the text beyond the NUL.
const std::string kTheme =
    "; written by hand\r\n"
    "[Info]\r\n"
    "title = \"My Theme\" \r\n"
    "ReadOnly=TRUE\r\n"
    "one= 1\r\n"
    "quoted='single'\r\n"
    "mismatch=\"a'\r\n"
    "empty=\r\n"
    ";hidden=1\r\n"
    "no equals\r\n"
    "nul=ab\0cd\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "[Titles]\r\n"
    "1033=Old\r\n"
    "1031=Alt\r\n"
    "[info]\r\n"
    "late=ignored\r\n"s;

// googletest builds a new fixture for each test, and m_prefix is constructed before SetUp runs, so
// the file is written with the prefix already in place.
class Profile : public testing::Test {
 protected:
  void SetUp() override { WriteNativeFile(m_prefix.DriveC() / "Themes" / "theme.inf", kTheme); }

  // What GetPrivateProfileStringA leaves in a buffer of `size`: the count it returns and a NUL.
  static std::string Get(const char* section, const char* key, const char* fallback, std::uint32_t size = 256,
                         const char* file = kFile) {
    std::string buffer(size + 1, '#');
    const std::uint32_t count = win::GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file);
    // The count leaves out the closing NUL, so it stays below the size; the 1 covers size 0, where
    // 0 is returned.
    EXPECT_LT(count, std::max<std::uint32_t>(size, 1));
    // count + 1 takes in the closing NUL. For a list, whose count already holds the NUL of each
    // name, it is the extra one at the end.
    return buffer.substr(0, std::min<std::size_t>(count + 1, size));
  }
  std::string File() const { return ReadNativeFile(m_prefix.DriveC() / "Themes" / "theme.inf"); }

  // Spelled in another case than the file on disk, so these calls also pass through the lookup
  // that ignores case.
  static constexpr const char* kFile = "C:\\themes\\THEME.INF";
  test_support::ScopedPrefix m_prefix;
};

TEST_F(Profile, ReadsValuesAsWindowsDoes) {
  // A pair of single quotes is dropped like a pair of double ones, but unequal quotes stay. A key
  // present with no value gives the empty string, not the default. A default loses its trailing
  // blanks and keeps its leading ones.
  const struct {
    const char* section;
    const char* key;
    const char* fallback;
    std::string expected;
  } cases[] = {
      {"info", "TITLE", "x", "My Theme\0"s},  // trimmed, then one pair of quotes dropped
      {"  Info ", " title ", "x", "My Theme\0"s},
      {"info", "readonly", "false", "TRUE\0"s},
      {"info", "one", "", "1\0"s},
      {"info", "quoted", "", "single\0"s},
      {"info", "mismatch", "", "\"a'\0"s},
      {"info", "empty", "default", "\0"s},
      {"info", ";hidden", "default", "default\0"s},
      {"info", "no equals", "default", "default\0"s},
      {"info", "nul", "", "ab\0"s},
      {"info", "dup", "", "first\0"s},
      {"info", "late", "default", "default\0"s},
      {"\tinfo", "title", "default", "default\0"s},  // only spaces leave the names asked for
      {"info", "\ttitle", "default", "default\0"s},
      {"info", "title\t", "default", "default\0"s},
      {"info", "missing", "   ", "\0"s},  // a default of only blanks is empty
      {"missing", "title", "default   ", "default\0"s},
      {"missing", "title", "  kept", "  kept\0"s},
      {"missing", "title", nullptr, "\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(Get(c.section, c.key, c.fallback), c.expected);
  }
}

TEST_F(Profile, ValuesAreCutToTheBuffer) {
  // Size 9 is the exact fit: 8 characters and the NUL. At size 8 the text is cut to 7 so that the
  // NUL still fits.
  const struct {
    std::uint32_t size;
    std::string expected;
  } cases[] = {
      {1, "\0"s}, {2, "M\0"s}, {5, "My T\0"s}, {8, "My Them\0"s}, {9, "My Theme\0"s}, {20, "My Theme\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(Get("info", "title", "", c.size), c.expected);
    EXPECT_EQ(Get("missing", "title", "My Theme", c.size), c.expected);
  }
  char buffer[4] = "abc";
  // With no room at all, not even a NUL is written.
  EXPECT_EQ(win::GetPrivateProfileStringA("info", "title", "", buffer, 0, kFile), 0u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(win::GetPrivateProfileStringA("info", "title", "", nullptr, 10, kFile), 0u);
}

TEST_F(Profile, ListsSectionsAndKeysAndCutsThemToTheBuffer) {
  EXPECT_EQ(Get(nullptr, nullptr, "x"), "Info\0Titles\0info\0\0"s);
  // The literal is split because digits after \0 would join it: \01031 reads as the character \010
  // followed by 31.
  EXPECT_EQ(Get("titles", nullptr, "x"),
            "1033\0"
            "1031\0\0"s);
  EXPECT_EQ(Get("info", nullptr, "x"), "title\0ReadOnly\0one\0quoted\0mismatch\0empty\0nul\0dup\0dup\0\0"s);
  EXPECT_EQ(Get("missing", nullptr, "fallback"), "fallback\0"s);

  // The whole list takes 5 + 7 + 5 = 17 bytes and one closing NUL. A cut list keeps the first size
  // - 2 bytes and then two NULs: size 9 keeps "Info", its NUL and "Ti", and the count is 7. At
  // size 18 all the bytes fit, yet the count is 16; size 19 gives 17.
  const struct {
    std::uint32_t size;
    std::string expected;
    std::uint32_t count;
  } cases[] = {
      {1, "\0"s, 0},
      {2, "\0\0"s, 0},
      {7, "Info\0\0\0"s, 5},
      {9, "Info\0Ti\0\0"s, 7},
      {18, "Info\0Titles\0info\0\0"s, 16},  // a list that fills the buffer exactly counts as cut
      {19, "Info\0Titles\0info\0\0#"s, 17},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    std::string buffer(c.size, '#');
    EXPECT_EQ(win::GetPrivateProfileStringA(nullptr, nullptr, "", buffer.data(), c.size, kFile), c.count);
    EXPECT_EQ(buffer, c.expected);
  }
}

TEST_F(Profile, AMissingFileGivesTheDefaultButNoSections) {
  EXPECT_EQ(Get("info", "title", "default", 256, "C:\\Themes\\none.inf"), "default\0"s);
  EXPECT_EQ(Get("info", nullptr, "default", 256, "C:\\Themes\\none.inf"), "default\0"s);
  EXPECT_EQ(Get("info", "title", "default", 256, "C:\\Themes"), "default\0"s);  // a folder is no file
  // Asked for section names, a file that cannot be read gives an empty list, and the default is
  // not used.
  for (const char* file : {"C:\\Themes\\none.inf", "C:\\Themes"}) {
    SCOPED_TRACE(file);
    std::string buffer(8, '#');
    EXPECT_EQ(win::GetPrivateProfileStringA(nullptr, nullptr, "default", buffer.data(), 8, file), 0u);
    EXPECT_EQ(buffer, "\0#######"s);  // an empty list: one NUL only
  }
}

TEST_F(Profile, CrOnlyLinesBlanksAroundNamesAndEmptySections) {
  WriteNativeFile(m_prefix.DriveC() / "Themes" / "odd.inf",
                  "[section1]\rname1=val1\rname2=\"val2\"\rname3\rname4=a\r\t [ section2\t]\r\t key\t=\tx\r[empty]\r");
  const char* const file = "C:\\Themes\\odd.inf";
  const struct {
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {nullptr, nullptr, "section1\0section2\0empty\0\0"s},
      {"section1", nullptr, "name1\0name2\0name4\0\0"s},
      {"section1", "name1", "val1\0"s},
      {"section1", "name2", "val2\0"s},
      {"section1", "name4", "a\0"s},
      {"section1", "name3", "default\0"s},
      {"section2", "key", "x\0"s},
      {"empty", nullptr, "\0"s},  // there, without keys: an empty list, not the default
      {"missing", nullptr, "default\0"s},
  };
  for (const auto& c : cases) {
    // A std::string may not be built from a null pointer, so null names are spelled out for the
    // trace.
    SCOPED_TRACE(std::string(c.section ? c.section : "(null)") + "/" + (c.key ? c.key : "(null)"));
    EXPECT_EQ(Get(c.section, c.key, "default", 256, file), c.expected);
  }
  ASSERT_TRUE(win::WritePrivateProfileStringA("section1", "name5", "v", file));
  // The new line alone ends in CR LF; the CR lines around it are not converted.
  EXPECT_EQ(ReadNativeFile(m_prefix.DriveC() / "Themes" / "odd.inf"),
            "[section1]\rname1=val1\rname2=\"val2\"\rname3\rname4=a\rname5=v\r\n\t [ section2\t]\r\t key\t=\tx\r"
            "[empty]\r");
}

TEST_F(Profile, WritingAValueKeepsEveryOtherLine) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("INFO", "Title", "New \xE9", kFile));
  std::string expected = kTheme;
  // 19 characters run from title to the blank after the closing quote; the CR LF behind them
  // stays.
  expected.replace(expected.find("title = \"My Theme\" "), 19, "title=New \xE9");
  EXPECT_EQ(File(), expected);

  ASSERT_TRUE(win::WritePrivateProfileStringA(" Titles ", " 2052 ", "Zh", kFile));
  // find is case-sensitive, so it skips [Info] and lands on the second header, which directly
  // follows [Titles]; inserting there adds to the end of that section.
  expected.insert(expected.find("[info]"), "2052=Zh\r\n");
  EXPECT_EQ(File(), expected);

  ASSERT_TRUE(win::WritePrivateProfileStringA("New", "k", " v ", kFile));
  // The blanks of a value go into the file as given; reading trims them.
  expected += "[New]\r\nk= v \r\n";
  EXPECT_EQ(File(), expected);
  EXPECT_EQ(Get("new", "K", ""), "v\0"s);
}

TEST_F(Profile, DeletingKeysAndSections) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("info", "readonly", nullptr, kFile));
  EXPECT_EQ(Get("info", "ReadOnly", "gone"), "gone\0"s);
  ASSERT_TRUE(win::WritePrivateProfileStringA("titles", nullptr, nullptr, kFile));
  EXPECT_EQ(Get(nullptr, nullptr, ""), "Info\0info\0\0"s);
  EXPECT_EQ(File().find("1033"), std::string::npos);
  EXPECT_TRUE(win::WritePrivateProfileStringA("titles", nullptr, nullptr, kFile));  // nothing left to delete
  // One call removes one section, so the second of that name survives.
  EXPECT_TRUE(win::WritePrivateProfileSectionA("info", nullptr, kFile));
  EXPECT_EQ(Get(nullptr, nullptr, ""), "info\0\0"s);
}

TEST_F(Profile, ReplacingASectionAndFlushingAsTheThemeTitleIsSet) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("info", "title", "Red", kFile));
  // The entries come as NUL-ended strings, with an empty string closing the list.
  ASSERT_TRUE(win::WritePrivateProfileSectionA("Titles", "1033=Red\0\0", kFile));
  EXPECT_FALSE(win::WritePrivateProfileStringA(nullptr, nullptr, nullptr, kFile));  // the flush answers FALSE
  EXPECT_EQ(Get("Titles", nullptr, ""), "1033\0\0"s);
  EXPECT_EQ(Get("Titles", "1033", ""), "Red\0"s);
  EXPECT_NE(File().find("[Titles]\r\n1033=Red\r\n[info]\r\n"), std::string::npos);

  ASSERT_TRUE(win::WritePrivateProfileSectionA("Extra", "a=1\0b=2\0\0", kFile));
  EXPECT_EQ(Get("extra", "b", ""), "2\0"s);
  EXPECT_FALSE(win::WritePrivateProfileStringA(nullptr, "k", "v", kFile));
  EXPECT_FALSE(win::WritePrivateProfileSectionA(nullptr, "a=1\0\0", kFile));
}

TEST_F(Profile, NewLinesEndInCrLfAndOldLinesKeepTheirEnds) {
  ASSERT_TRUE(win::WritePrivateProfileStringA("info", "title", "T", "C:\\Themes\\new.inf"));
  EXPECT_EQ(ReadNativeFile(m_prefix.DriveC() / "Themes" / "new.inf"), "[info]\r\ntitle=T\r\n");

  WriteNativeFile(m_prefix.DriveC() / "Themes" / "unix.inf", "[a]\nx=1\nw=0\n[c]\nq=1");
  ASSERT_TRUE(win::WritePrivateProfileStringA("a", "y", "2", "C:\\Themes\\unix.inf"));
  ASSERT_TRUE(win::WritePrivateProfileStringA("a", "x", "changed", "C:\\Themes\\unix.inf"));
  // [b] goes to the end of the file, and q=1 first gets the line end it lacked, or the header
  // would join it.
  ASSERT_TRUE(win::WritePrivateProfileStringA("b", "z", "3", "C:\\Themes\\unix.inf"));
  EXPECT_EQ(ReadNativeFile(m_prefix.DriveC() / "Themes" / "unix.inf"),
            "[a]\nx=changed\nw=0\ny=2\r\n[c]\nq=1\r\n[b]\r\nz=3\r\n");
}

TEST_F(Profile, AFileNameWithoutAFolderLiesInTheWindowsFolder) {
  // The folder must exist first: a write creates the file but no folders, as the next test shows.
  std::filesystem::create_directories(m_prefix.DriveC() / "Windows");
  ASSERT_TRUE(win::WritePrivateProfileStringA("s", "k", "v", "bare.ini"));
  EXPECT_EQ(ReadNativeFile(m_prefix.DriveC() / "Windows" / "bare.ini"), "[s]\r\nk=v\r\n");
  EXPECT_EQ(Get("s", "k", "", 256, "BARE.INI"), "v\0"s);
  EXPECT_EQ(Get("s", "k", "", 256, "C:\\WINDOWS\\bare.ini"), "v\0"s);
}

TEST_F(Profile, AWriteIntoAMissingFolderFailsAndCreatesNothing) {
  EXPECT_FALSE(win::WritePrivateProfileStringA("s", "k", "v", "C:\\No\\Such\\file.ini"));
  EXPECT_FALSE(std::filesystem::exists(m_prefix.DriveC() / "No"));
}

TEST_F(Profile, LongLinesAndHighBytesPassThrough) {
  const std::string longValue(1 << 20, '\xE9');
  ASSERT_TRUE(win::WritePrivateProfileStringA("info", "long", longValue.c_str(), kFile));
  // The value takes 1048576 bytes and the NUL one more, so nothing is cut.
  EXPECT_EQ(Get("info", "long", "", (1 << 20) + 1), longValue + '\0');
  EXPECT_NE(File().find("long=" + longValue + "\r\n"), std::string::npos);
  EXPECT_EQ(Get("info", "nul", ""), "ab\0"s);  // untouched lines keep their NUL
  EXPECT_NE(File().find("nul=ab\0cd\r\n"s), std::string::npos);
}

}  // namespace
