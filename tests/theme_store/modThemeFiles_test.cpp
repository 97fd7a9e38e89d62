/*
 * Exercises the functions that read and write a theme's .inf and .elm files, comparing what lands
 * on disk byte for byte. Text crosses an encoding border throughout: callers pass and receive
 * UTF-8, while the files hold Windows-1252, so expected values differ by the side they are read
 * from. The .inf tests go through the Windows profile functions, the .elm line tests run on string
 * streams, and the .elm file tests share a fixture with a theme folder and a working copy. The
 * failure tests compare the error number and then prove that existing files kept their bytes.
 */
#include "theme_store/modThemeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "scoped_prefix.h"
#include "vb_error_of.h"
#include "win/profile.h"
#include "win/vb_error.h"

namespace {
namespace fs = std::filesystem;
using test_support::ReadNativeFile;
using test_support::WriteNativeFile;

// Stands directly before each packed file's content in an .elm, with no line feed around it and
// none after the last file.
const std::string kMarker = "<==MS-Theme==>";

using test_support::VbErrorOf;

// Reads through the profile function and not through the code under test. The bytes come back as
// stored, so an accented title shows as \xE9 here and not as UTF-8. The default "<missing>" keeps
// an absent key apart from one with an empty value.
std::string Profile(const char* section, const char* key, const std::string& infPath) {
  char buffer[4096] = {};
  win::GetPrivateProfileStringA(section, key, "<missing>", buffer, sizeof buffer, infPath.c_str());
  return buffer;
}

// The keys of a section as the profile functions list them ("a|b|").
std::string KeysOf(const char* section, const std::string& infPath) {
  char buffer[4096] = {};
  // A null key asks for the names of all keys, each ended by a NUL, with one more NUL after the
  // last.
  win::GetPrivateProfileStringA(section, nullptr, "", buffer, sizeof buffer, infPath.c_str());
  std::string keys;
  // Each step jumps over one name and its NUL: "1033\0\0" gives "1033|" and then stops at the
  // empty name. The zeroed buffer makes an empty section end at once.
  for (const char* key = buffer; *key != '\0'; key += std::string_view(key).size() + 1) keys += std::string(key) + "|";
  return keys;
}

// The names of everything in a folder, so that a test sees a stray temporary file.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order, so the names are sorted before a test compares them with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// ---- .inf ----------------------------------------------------------------------------------

TEST(ThemeInf, ReadOnlyMarkIsTrueInAnyCaseOrExactlyOne) {
  // Blanks around the value are dropped, but the rest has to match as a whole: " 1" is true, while
  // "11", "true1" and "-1" are not. The file spells the section and key as Info and ReadOnly, so
  // the lookup must ignore their case as well.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"true", true}, {"TRUE", true},   {"True", true}, {"1", true},      {" 1", true},
      {"1 ", true},   {"yes", false},   {"0", false},   {"false", false}, {"", false},
      {"11", false},  {"true1", false}, {"-1", false},  {"on", false},    {"truetruetrue", false},
  };
  for (const auto& [value, expected] : cases) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "t" / "t.inf", "[Info]\r\ntitle=T\r\nReadOnly=" + value + "\r\n");
    EXPECT_EQ(modThemeFiles::IsThemeReadOnly("C:\\t\\t.inf"), expected) << "value \"" << value << "\"";
  }
}

TEST(ThemeInf, ReadOnlyMarkDefaultsToFalse) {
  test_support::ScopedPrefix prefix;
  // The mark counts only in [info]; readonly=true under [other] must not leak into the result.
  WriteNativeFile(prefix.DriveC() / "t" / "t.inf", "[info]\r\ntitle=T\r\n[other]\r\nreadonly=true\r\n");
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly("C:\\t\\t.inf"));
  // A file that does not exist reads as not read-only and raises no error.
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly("C:\\t\\missing.inf"));
}

TEST(ThemeInf, TitleIsReadAsAnsiAndCut) {
  // Longer than the reader accepts: of these 5000 characters the first 1023 come back, with no
  // error for the rest.
  const std::string longTitle(5000, 'x');
  // Bad input gives the best title that can be had and never an error. A NUL ends the title, so
  // "ab\0cd" reads as "ab"; a last line without a line break still counts; a section header that
  // is cut off gives an empty title. The explicit length on the NUL case keeps the bytes behind it
  // in the string.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[info]\r\ntitle=  Blends  \r\n", "Blends"},
      {"[INFO]\r\nTITLE=Caf\xE9 \x80\r\n", "Caf\xC3\xA9 \xE2\x82\xAC"},  // Windows-1252 on disk
      {"[info]\r\nreadonly=1\r\n", ""},
      {"", ""},
      {"[info]\r\ntitle=" + longTitle + "\r\n", longTitle.substr(0, 1023)},
      {std::string("[info]\r\ntitle=ab\0cd\r\n", 22), "ab"},
      {"garbage without sections\r\n\xFF\xFE[[[\r\n", ""},
      {"[info]\r\ntitle=Cut sho", "Cut sho"},
      {"[inf", ""},
  };
  for (const auto& [content, expected] : cases) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "t.inf", content);
    EXPECT_EQ(modThemeFiles::ReadThemeTitle("C:\\t.inf"), expected) << content.substr(0, 40);
  }
  test_support::ScopedPrefix prefix;
  EXPECT_EQ(modThemeFiles::ReadThemeTitle("C:\\none\\none.inf"), "");
}

TEST(ThemeInf, SetThemeTitleLeavesOneTitlesEntry) {
  test_support::ScopedPrefix prefix;
  // Three languages are listed, and 1031 and 1036 must both go, since they would still show the
  // old name. The [Custom] section and the readonly key stand for content that has to survive.
  WriteNativeFile(prefix.DriveC() / "t.inf",
                  "[info]\r\ntitle=Old\r\nreadonly=true\r\n[Titles]\r\n1031=Alt\r\n1033=Old\r\n1036=Vieux\r\n"
                  "[Custom]\r\nkeep=me\r\n");
  modThemeFiles::SetThemeTitle("C:\\t.inf", "Caf\xC3\xA9 Blue");

  // The section is replaced as a whole, not only its 1033 entry.
  EXPECT_EQ(KeysOf("Titles", "C:\\t.inf"), "1033|");
  EXPECT_EQ(Profile("Titles", "1033", "C:\\t.inf"), "Caf\xE9 Blue");
  EXPECT_EQ(Profile("info", "title", "C:\\t.inf"), "Caf\xE9 Blue");
  EXPECT_EQ(Profile("info", "readonly", "C:\\t.inf"), "true");
  EXPECT_EQ(Profile("Custom", "keep", "C:\\t.inf"), "me");
  // Reading back turns the stored \xE9 into UTF-8 again, so a title set and then read is
  // unchanged.
  EXPECT_EQ(modThemeFiles::ReadThemeTitle("C:\\t.inf"), "Caf\xC3\xA9 Blue");
}

TEST(ThemeInf, WriteThemeInfMakesAWritableCopyWithOneTitle) {
  test_support::ScopedPrefix prefix;
  const std::string source =
      "[info]\r\ntitle=Blends\r\nreadonly=TRUE\r\ncodepage=1252\r\n[Titles]\r\n1031=Mischungen\r\n1033=Blends\r\n";
  WriteNativeFile(prefix.DriveC() / "Themes" / "blends" / "blends.inf", source);
  // Only the parent is made here, so WriteThemeInf itself has to create C:\Work\new.
  fs::create_directories(prefix.DriveC() / "Work");

  modThemeFiles::WriteThemeInf("C:\\Themes\\blends\\blends.inf", "C:\\Work\\new\\new.inf", "C:\\Work\\new",
                               "My Blends");

  const std::string target = "C:\\Work\\new\\new.inf";
  // The copy gets readonly=0 although the source says TRUE; without that the new theme would be
  // refused for editing as its source is. Keys that are not touched, such as codepage, come along.
  EXPECT_EQ(Profile("info", "readonly", target), "0");
  EXPECT_FALSE(modThemeFiles::IsThemeReadOnly(target));
  EXPECT_EQ(Profile("info", "title", target), "My Blends");
  EXPECT_EQ(Profile("info", "codepage", target), "1252");
  EXPECT_EQ(KeysOf("Titles", target), "1033|");
  EXPECT_EQ(Profile("Titles", "1033", target), "My Blends");
  // The source is only read, so its bytes, read-only mark included, are as before.
  EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "Themes" / "blends" / "blends.inf"), source);
}

TEST(ThemeInf, WriteThemeInfOntoItselfUpdatesInPlace) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "blends" / "blends.inf", "[info]\r\ntitle=Blends\r\nreadonly=false\r\n");
  // The two paths differ only in case and name one file. The contents must outlive a copy onto
  // itself, and the missing [Titles] section is added.
  modThemeFiles::WriteThemeInf("C:\\blends\\blends.inf", "C:\\BLENDS\\Blends.inf", "C:\\blends", "B2");
  EXPECT_EQ(Profile("info", "title", "C:\\blends\\blends.inf"), "B2");
  EXPECT_EQ(Profile("info", "readonly", "C:\\blends\\blends.inf"), "0");
  EXPECT_EQ(Profile("Titles", "1033", "C:\\blends\\blends.inf"), "B2");
}

TEST(ThemeInf, FailuresChangeNothing) {
  struct Case {
    std::string what;
    std::string sourceInf;
    std::string title;
    int number;
  };
  // A line break in a title would end the entry early and turn the rest into a line of its own:
  // "a\nreadonly=1" would write a second key. A NUL would cut the title short.
  const std::vector<Case> cases = {
      {"missing source", "C:\\src\\missing.inf", "T", win::vbErrFileNotFound},
      {"line feed in title", "C:\\src\\s.inf", "a\nreadonly=1", win::vbErrInvalidProcedureCall},
      {"carriage return in title", "C:\\src\\s.inf", "a\r[x]", win::vbErrInvalidProcedureCall},
      {"NUL in title", "C:\\src\\s.inf", std::string("a\0b", 3), win::vbErrInvalidProcedureCall},
  };
  const std::string source = "[info]\r\ntitle=S\r\n";
  const std::string existing = "[info]\r\ntitle=Existing\r\nreadonly=true\r\n";
  for (const Case& c : cases) {
    test_support::ScopedPrefix prefix;
    WriteNativeFile(prefix.DriveC() / "src" / "s.inf", source);
    WriteNativeFile(prefix.DriveC() / "dst" / "d.inf", existing);

    // Each failure is tried on a target that exists and on one whose folder does not. The second
    // shows that the source and title are checked before the folder is created.
    for (const auto& [targetInf, targetFolder] :
         {std::pair{"C:\\dst\\d.inf", "C:\\dst"}, {"C:\\new\\n.inf", "C:\\new"}}) {
      // The names are captured through initializers because a lambda could not capture structured
      // bindings directly before C++20.
      const test_support::RaisedError raised = VbErrorOf([&, &inf = targetInf, &folder = targetFolder] {
        modThemeFiles::WriteThemeInf(c.sourceInf, inf, folder, c.title);
      });
      EXPECT_EQ(raised.number, c.number) << c.what;
      EXPECT_FALSE(raised.description.empty()) << c.what;
    }
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "dst" / "d.inf"), existing) << c.what;
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "src" / "s.inf"), source) << c.what;
    EXPECT_FALSE(fs::exists(prefix.DriveC() / "new")) << c.what;
  }
}

TEST(ThemeInf, SetThemeTitleRefusesTitlesThatWouldSplitTheEntry) {
  test_support::ScopedPrefix prefix;
  const std::string existing = "[info]\r\ntitle=Existing\r\n[Titles]\r\n1033=Existing\r\n";
  WriteNativeFile(prefix.DriveC() / "d.inf", existing);
  // The same three characters are refused here as in WriteThemeInf. The first title would
  // otherwise add a 1031 entry to [Titles].
  for (const std::string& title : {std::string("a\n1031=b"), std::string("a\rb"), std::string("a\0b", 3)}) {
    EXPECT_EQ(VbErrorOf([&] { modThemeFiles::SetThemeTitle("C:\\d.inf", title); }).number,
              win::vbErrInvalidProcedureCall);
    EXPECT_EQ(ReadNativeFile(prefix.DriveC() / "d.inf"), existing);
  }
}

TEST(ThemeInf, MissingTargetFolderIsCreatedButOnlyOneLevel) {
  test_support::ScopedPrefix prefix;
  WriteNativeFile(prefix.DriveC() / "src" / "s.inf", "[info]\r\ntitle=S\r\n");
  // Neither C:\a nor C:\a\b exists. Only the last folder of the path may be created, so the
  // missing parent is an error and C:\a is not made on the way.
  EXPECT_EQ(
      VbErrorOf([] { modThemeFiles::WriteThemeInf("C:\\src\\s.inf", "C:\\a\\b\\n.inf", "C:\\a\\b", "T"); }).number,
      win::vbErrPathNotFound);
  EXPECT_FALSE(fs::exists(prefix.DriveC() / "a"));
}

// ---- .elm lines ----------------------------------------------------------------------------

TEST(ElmLines, ReadElmLineTakesOneBytePerCharacter) {
  // The reads of one case run in order on one stream and one string, so a later entry also shows
  // what a failed read left in the line.
  struct Case {
    std::string bytes;
    std::vector<std::pair<bool, std::string>> reads;  // result and line after each read
  };
  // A line counts only when its line feed is there: "tail" and the "two" of "one\ntwo" give false
  // and leave the string alone. The carriage return stays part of the line. Bytes are decoded as
  // Windows-1252, so \x80 becomes the euro sign, while \x81, which has no character there, becomes
  // U+0081 so that it can be written back.
  const std::vector<Case> cases = {
      {"abc\n", {{true, "abc"}, {false, "abc"}}},
      {"abc\r\n", {{true, "abc\r"}}},
      {"\n\n", {{true, ""}, {true, ""}, {false, ""}}},
      {"tail", {{false, "<before>"}}},
      {"", {{false, "<before>"}}},
      {"one\ntwo", {{true, "one"}, {false, "one"}}},
      {"\xE9\x80\x81\xFF\n", {{true, "\xC3\xA9\xE2\x82\xAC\xC2\x81\xC3\xBF"}}},
      {std::string("a\0b\n", 4), {{true, std::string("a\0b", 3)}}},
  };
  for (const Case& c : cases) {
    std::istringstream file(c.bytes);
    // A value no case contains, so a read that fails must be seen to leave it in place.
    std::string line = "<before>";
    for (const auto& [result, text] : c.reads) {
      EXPECT_EQ(modThemeFiles::ReadElmLine(file, line), result) << c.bytes;
      EXPECT_EQ(line, text) << c.bytes;
    }
  }
}

TEST(ElmLines, WritingGivesAnsiBytesAndABareLineFeed) {
  // WriteElmText adds nothing, which lets a marker run straight into the content; WriteElmLine
  // adds one line feed and no carriage return, even for an empty text.
  std::ostringstream file;
  modThemeFiles::WriteElmText(file, "<==MS-Theme==>");
  modThemeFiles::WriteElmLine(file, "caf\xC3\xA9,12");
  modThemeFiles::WriteElmLine(file, "");
  modThemeFiles::WriteElmText(file, "\xE2\x82\xAC\xC2\x81");
  EXPECT_EQ(file.str(), "<==MS-Theme==>caf\xE9,12\n\n\x80\x81");
}

TEST(ElmLines, ReadThenWriteRoundTripsEveryByte) {
  // All byte values except the line feed, which would end the line. This includes the five that
  // Windows-1252 leaves undefined, where a strict conversion would lose data.
  std::string all;
  for (int b = 0; b < 256; ++b)
    if (b != '\n') all += static_cast<char>(b);
  std::istringstream in(all + "\n");
  std::string line;
  ASSERT_TRUE(modThemeFiles::ReadElmLine(in, line));
  std::ostringstream out;
  modThemeFiles::WriteElmLine(out, line);
  EXPECT_EQ(out.str(), all + "\n");
}

TEST(ElmLines, AppendFileBytesCopiesTheWholeFileAtThePosition) {
  test_support::ScopedPrefix prefix;
  // The NUL, the high byte and the line break characters would be lost or changed if the file were
  // handled as text or as a C string.
  const std::string bytes("GIF89a\0\x01\xFF\n\r", 12);
  WriteNativeFile(prefix.DriveC() / "x.gif", bytes);
  std::ostringstream file;
  file << "head";
  // The copy starts where the stream stands, after "head", and adds no separator. The path is in
  // capitals while the file is x.gif, so the lookup has to ignore case.
  modThemeFiles::AppendFileBytes(file, "C:\\X.GIF");
  EXPECT_EQ(file.str(), "head" + bytes);
  EXPECT_EQ(VbErrorOf([&] { modThemeFiles::AppendFileBytes(file, "C:\\missing.gif"); }).number, win::vbErrFileNotFound);
}

// ---- .elm files ----------------------------------------------------------------------------

// A theme folder C:\Themes\blends with its .elm, and the editor's working copy C:\Work\blends.
class ThemeElm : public ::testing::Test {
 protected:
  // Googletest builds a new fixture for each test, so both folders start empty under a new prefix.
  void SetUp() override {
    fs::create_directories(ThemeFolder());
    fs::create_directories(WorkFolder());
  }

  fs::path ThemeFolder() const { return m_prefix.DriveC() / "Themes" / "blends"; }
  fs::path WorkFolder() const { return m_prefix.DriveC() / "Work" / "blends"; }
  void WriteSource(const std::string& bytes) const { WriteNativeFile(ThemeFolder() / "blends.elm", bytes); }
  void WriteWork(const fs::path& name, const std::string& bytes) const { WriteNativeFile(WorkFolder() / name, bytes); }
  // Most tests pass the source as the target too, so this reads the rewritten file.
  std::string Target() const { return ReadNativeFile(ThemeFolder() / "blends.elm"); }

  // Static constants, so that lambdas without a capture can use them.
  static constexpr const char* kSource = "C:\\Themes\\blends\\blends.elm";
  static constexpr const char* kWork = "C:\\Work\\blends";

  test_support::ScopedPrefix m_prefix;
};

TEST_F(ThemeElm, KeepsHeaderCountAndOrderAndTakesContentFromTheWorkFolder) {
  // The lengths and contents in the source are wrong on purpose. Only the header, the count and
  // the names with their order may be used from it.
  WriteSource("[MS-Theme]\r\n3\r\ngraph0.css,1234\r\nimages\\abanner.gif,9\r\nbullet.gif,2\r\n" + kMarker + "stale" +
              kMarker + "stale" + kMarker + "stale");
  WriteWork("graph0.css", "body{}");
  WriteWork(fs::path("images") / "abanner.gif", std::string("GIF\0\xFF", 5));
  WriteWork("bullet.gif", "bb");
  WriteWork("unlisted.gif", "not packed");

  // Source and target are one file, so the index has to be read before the file is replaced.
  modThemeFiles::WriteThemeElm(kSource, kSource, kWork);

  // The names of the index lines lose their "\r" with the length after the last comma.
  EXPECT_EQ(Target(), "[MS-Theme]\r\n3\r\ngraph0.css,6\nimages\\abanner.gif,5\nbullet.gif,2\n" + kMarker + "body{}" +
                          kMarker + std::string("GIF\0\xFF", 5) + kMarker + "bb");
  // Nothing else may be left beside the result, such as a temporary file.
  EXPECT_EQ(Listing(ThemeFolder()), std::vector<std::string>{"blends.elm"});
}

TEST_F(ThemeElm, IndexLineNames) {
  // The name is what stands before the last comma, so "a,b.gif,10" names "a,b.gif", and a line
  // without a comma is a name as a whole. Slashes are written back as they were. \xE9 is looked up
  // on disk by its UTF-8 name but stays one byte in the file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"graph0.css,1234", "graph0.css"},    {"a,b.gif,10", "a,b.gif"},
      {"plain.gif", "plain.gif"},           {"trailing.gif,", "trailing.gif"},
      {"sub/slash.gif,1", "sub/slash.gif"}, {"caf\xE9.gif,3", "caf\xC3\xA9.gif"},
  };
  for (const auto& [line, name] : cases) {
    WriteSource("h\n1\n" + line + "\n" + kMarker + "x");
    WriteWork(name, "content");
    modThemeFiles::WriteThemeElm(kSource, "C:\\Themes\\blends\\out.elm", kWork);
    // With no comma the whole line is the name. Each result ends in ",7", the length of "content".
    const std::string ansiName = line.substr(0, line.rfind(',') == std::string::npos ? line.size() : line.rfind(','));
    EXPECT_EQ(ReadNativeFile(ThemeFolder() / "out.elm"), "h\n1\n" + ansiName + ",7\n" + kMarker + "content") << line;
  }
}

TEST_F(ThemeElm, ZeroByteFileGivesLengthZeroAndAdjacentMarkers) {
  // The source has no markers or contents at all, which is no error because the contents come from
  // the work folder. An empty file still gets its marker, so that the third content stays matched
  // to the third name.
  WriteSource("h\n3\na.gif,1\nempty.gif,5\nc.gif,1\n");
  WriteWork("a.gif", "A");
  WriteWork("empty.gif", "");
  WriteWork("c.gif", "C");
  modThemeFiles::WriteThemeElm(kSource, kSource, kWork);
  EXPECT_EQ(Target(), "h\n3\na.gif,1\nempty.gif,0\nc.gif,1\n" + kMarker + "A" + kMarker + kMarker + "C");
}

TEST_F(ThemeElm, CountsThatAreWholeNumbersAreKeptAsWritten) {
  // The count is parsed as a number but written back as its original text, with blanks, sign,
  // leading zero or carriage return.
  for (const std::string count : {"0", "1", " 1 ", "1\r", "+1", "01", "\t1"}) {
    // A count of 0 leaves no index lines and no marker, even though a.gif lies in the work folder.
    const int files = count == "0" ? 0 : 1;
    WriteSource("h\n" + count + "\n" + (files ? "a.gif,0\n" : ""));
    WriteWork("a.gif", "A");
    modThemeFiles::WriteThemeElm(kSource, kSource, kWork);
    EXPECT_EQ(Target(), "h\n" + count + "\n" + (files ? "a.gif,1\n" + kMarker + "A" : "")) << count;
  }
}

TEST_F(ThemeElm, OddHeaderBytesSurvive) {
  // \xFF\xFE could pass for a UTF-16 mark and has to be kept as two plain bytes. The 100000
  // letters rule out a line buffer of fixed size.
  const std::string header = std::string("\xFF\xFE\0\x81\x8D\x9D hdr ", 12) + std::string(100000, 'h') + "\r";
  WriteSource(header + "\n1\na.gif,0\n");
  WriteWork("a.gif", "A");
  modThemeFiles::WriteThemeElm(kSource, kSource, kWork);
  EXPECT_EQ(Target(), header + "\n1\na.gif,1\n" + kMarker + "A");
}

TEST_F(ThemeElm, FailuresLeaveTheTargetByteForByte) {
  struct Case {
    std::string what;
    std::string source;  // the .elm; the work folder holds a.gif, b.gif and the outside file is C:\Themes\secret.css
    int number;
    std::string inDescription;
  };
  const std::vector<Case> cases = {
      {"missing packed file", "h\n2\na.gif,1\nnothere.gif,1\n", win::vbErrFileNotFound, "nothere.gif"},
      {"count is text", "h\nabc\na.gif,1\n", win::vbErrTypeMismatch, "abc"},
      {"count is negative", "h\n-1\na.gif,1\n", win::vbErrTypeMismatch, "-1"},
      {"count above 16 bits", "h\n32768\na.gif,1\n", win::vbErrTypeMismatch, "32768"},
      {"count overflows", "h\n99999999999999999999999\n", win::vbErrTypeMismatch, "count"},
      {"count is a fraction", "h\n1.5\na.gif,1\n", win::vbErrTypeMismatch, "1.5"},
      {"count is empty", "h\n\n", win::vbErrTypeMismatch, "count"},
      {"file is empty", "", win::vbErrTypeMismatch, "count"},
      {"count line cut off", "h\n2", win::vbErrTypeMismatch, "count"},
      {"index shorter than count", "h\n3\na.gif,1\nb.gif,1\n", win::vbErrFileNotFound, "line 5"},
      {"index line cut off", "h\n2\na.gif,1\nb.gif,1", win::vbErrFileNotFound, "line 4"},
      {"empty name", "h\n2\na.gif,1\n,7\n", win::vbErrFileNotFound, "no file name"},
      {"name is a folder", "h\n1\nsub,1\n", win::vbErrFileNotFound, "sub"},
      {"climbs out", "h\n2\na.gif,1\n..\\..\\Themes\\secret.css,4\n", win::vbErrBadFileName, "outside"},
      {"climbs out with slashes", "h\n1\nsub/../../../Themes/secret.css,4\n", win::vbErrBadFileName, "outside"},
      {"climbs in the middle", "h\n1\nsub\\..\\a.gif,1\n", win::vbErrBadFileName, "outside"},
      {"drive letter", "h\n1\nC:\\Themes\\secret.css,4\n", win::vbErrBadFileName, "outside"},
      {"drive relative", "h\n1\nc:secret.css,4\n", win::vbErrBadFileName, "outside"},
      {"leading backslash", "h\n1\n\\Themes\\secret.css,4\n", win::vbErrBadFileName, "outside"},
      {"leading slash", "h\n1\n/etc/passwd,4\n", win::vbErrBadFileName, "outside"},
      {"UNC", "h\n1\n\\\\server\\share\\x.css,4\n", win::vbErrBadFileName, "outside"},
      {"NUL in name", std::string("h\n1\na.gif\0junk,1\n", 18), win::vbErrBadFileName, "a.gif"},
  };
  for (const Case& c : cases) {
    // The cases share one prefix, so each writes all of its files again.
    WriteSource(c.source);
    WriteNativeFile(ThemeFolder() / "other.elm", "old other\n");
    WriteWork("a.gif", "A");
    WriteWork("b.gif", "B");
    fs::create_directories(WorkFolder() / "sub");
    // This file exists where the climbing names lead, so those cases can fail only because the
    // name is refused and not because nothing is there.
    WriteNativeFile(m_prefix.DriveC() / "Themes" / "secret.css", "SECRET");

    // Once onto the source itself and once onto another file; after both, each must hold its old
    // bytes and no temporary file may remain.
    for (const char* target : {kSource, "C:\\Themes\\blends\\other.elm"}) {
      const test_support::RaisedError raised = VbErrorOf([&] { modThemeFiles::WriteThemeElm(kSource, target, kWork); });
      EXPECT_EQ(raised.number, c.number) << c.what;
      EXPECT_NE(raised.description.find(c.inDescription), std::string::npos) << c.what << ": " << raised.description;
      EXPECT_EQ(ReadNativeFile(ThemeFolder() / "blends.elm"), c.source) << c.what;
      EXPECT_EQ(ReadNativeFile(ThemeFolder() / "other.elm"), "old other\n") << c.what;
      EXPECT_EQ(Listing(ThemeFolder()), (std::vector<std::string>{"blends.elm", "other.elm"})) << c.what;
    }
  }
}

TEST_F(ThemeElm, MissingSourceIsFileNotFoundNamingIt) {
  WriteNativeFile(ThemeFolder() / "other.elm", "old");
  const test_support::RaisedError raised = VbErrorOf(
      [] { modThemeFiles::WriteThemeElm("C:\\Themes\\blends\\gone.elm", "C:\\Themes\\blends\\other.elm", kWork); });
  EXPECT_EQ(raised.number, win::vbErrFileNotFound);
  // The message has to name the source, as the caller passes two paths and could not tell which
  // one is missing.
  EXPECT_NE(raised.description.find("gone.elm"), std::string::npos);
  EXPECT_EQ(ReadNativeFile(ThemeFolder() / "other.elm"), "old");
}

}  // namespace
