/*
 * Checks the in-memory form of an INI file: text goes in, sections, keys and values are looked up
 * or changed, and Text gives the file back. Lines that a change does not concern keep their bytes,
 * including comments and odd line ends. The changing calls answer whether the text was altered,
 * and names are compared without regard to case.
 */
#include "win/profile_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace std::string_literals;
using win::ProfileDocument;
using Names = std::vector<std::string>;

TEST(ProfileDocument, TextComesBackByteForByte) {
  // The s suffix keeps the text beyond its NUL. CR LF, CR alone, CR CR LF and a last line without
  // an end are mixed, which rebuilding with one kind of line end would lose.
  const std::string text = "; comment\r\n[a]\nk=v\r\n\r\nodd \xE9\xFF line\nnul=x\0y\r\n[c]\rcr=only\r\r\n[b]last"s;
  EXPECT_EQ(ProfileDocument(text).Text(), text);
  EXPECT_EQ(ProfileDocument("").Text(), "");
}

TEST(ProfileDocument, ReadsSectionsKeysAndValuesAsWindowsDoes) {
  const ProfileDocument document(
      "stray=before any section\r\n"
      "  [ Info ]trailing text\r\n"
      "\t key \t= \t value \v\r\n"
      "  ;comment=1\r\n"
      "no equals sign\r\n"
      "nul=ab\0cd\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "[unclosed\r\n"
      "k=1\r\n"
      "[]\r\n"
      "[info]\r\n"
      "late=ignored\r\n"s);
  // A header runs to its "]" or, without one, to the end of the line; "[]" makes a section with
  // the empty name.
  EXPECT_EQ(document.SectionNames(), (Names{"Info", "unclosed", "", "info"}));
  EXPECT_EQ(document.KeyNames("INFO"), (Names{"key", "nul", "dup", "DUP"}));
  EXPECT_EQ(document.KeyNames("Unclosed"), (Names{"k"}));
  EXPECT_EQ(document.KeyNames("missing"), std::nullopt);
  EXPECT_EQ(document.Value("info", "KEY"), "value");
  EXPECT_EQ(document.Value("info", "nul"), "ab");
  EXPECT_EQ(document.Value("info", "dup"), "first");
  EXPECT_EQ(document.Value("info", ";comment"), std::nullopt);
  EXPECT_EQ(document.Value("info", "no equals sign"), std::nullopt);
  EXPECT_EQ(document.Value("info", "late"), std::nullopt);  // only the first section of a name counts
  // The section with the empty name exists, yet lines before the first header do not belong to it.
  EXPECT_EQ(document.Value("", "stray"), std::nullopt);
}

TEST(ProfileDocument, SettingAValueTouchesOnlyItsLine) {
  ProfileDocument document("; keep me\r\n[Info]\r\n  Title = Old  \r\nother=1\r\n[Titles]\r\n1033=Old\r\n");
  EXPECT_TRUE(document.SetValue("info", "TITLE", "New"));
  EXPECT_EQ(document.Text(), "; keep me\r\n[Info]\r\nTitle=New\r\nother=1\r\n[Titles]\r\n1033=Old\r\n");
  EXPECT_FALSE(document.SetValue("Info", "title", "New"));  // the key keeps the file's spelling
  // The blanks are stored, so the text changes; they are trimmed when the value is read.
  EXPECT_TRUE(document.SetValue("Info", "title", " spaced "));
  EXPECT_EQ(document.Value("Info", "Title"), "spaced");
}

TEST(ProfileDocument, NewKeysFollowTheLastEntryAndNewSectionsTheEnd) {
  ProfileDocument document("[a]\nx=1\n; about b\n\n[b]\ny=2");
  // z goes right after x=1, which leaves the comment and the blank line with the section below.
  EXPECT_TRUE(document.SetValue("A", "z", "3"));
  // The last line has no end, so it is given CR LF first; otherwise w=4 would run on behind y=2.
  EXPECT_TRUE(document.SetValue("b", "w", "4"));
  EXPECT_TRUE(document.SetValue("c", "v", "5"));
  EXPECT_EQ(document.Text(), "[a]\nx=1\nz=3\r\n; about b\n\n[b]\ny=2\r\nw=4\r\n[c]\r\nv=5\r\n");

  ProfileDocument empty("");
  EXPECT_TRUE(empty.SetValue("info", "title", "T"));
  EXPECT_EQ(empty.Text(), "[info]\r\ntitle=T\r\n");

  ProfileDocument headerOnly("[a]");
  EXPECT_TRUE(headerOnly.SetValue("a", "k", "v"));
  EXPECT_EQ(headerOnly.Text(), "[a]\r\nk=v\r\n");
}

TEST(ProfileDocument, DeletingKeysAndSections) {
  ProfileDocument document("[a]\r\nx=1\r\n;note\r\n[b]\r\ny=2\r\n[a]\r\nx=again\r\n");
  EXPECT_TRUE(document.DeleteKey("A", "X"));
  EXPECT_FALSE(document.DeleteKey("a", "missing"));
  EXPECT_FALSE(document.DeleteKey("missing", "x"));
  EXPECT_EQ(document.Text(), "[a]\r\n;note\r\n[b]\r\ny=2\r\n[a]\r\nx=again\r\n");
  EXPECT_TRUE(document.DeleteSection("a"));
  EXPECT_EQ(document.Text(), "[b]\r\ny=2\r\n[a]\r\nx=again\r\n");
  // With the first [a] gone, the second becomes the one that the name finds.
  EXPECT_TRUE(document.DeleteSection("a"));
  EXPECT_FALSE(document.DeleteSection("a"));
  EXPECT_EQ(document.Text(), "[b]\r\ny=2\r\n");
}

TEST(ProfileDocument, ReplacingASectionKeepsTheBlankLinesBeforeTheNext) {
  ProfileDocument document(
      "[info]\r\ntitle=T\r\n[Titles]\r\n1033=Old\r\n; old note\r\n1031=Alt\r\n\r\n[more]\r\nk=v\r\n");
  // The comment inside the section goes with the old entries; only the blank line at its end
  // stays.
  EXPECT_TRUE(document.ReplaceSection("TITLES", {"1033=New"}));
  EXPECT_EQ(document.Text(), "[info]\r\ntitle=T\r\n[Titles]\r\n1033=New\r\n\r\n[more]\r\nk=v\r\n");
  EXPECT_FALSE(document.ReplaceSection("Titles", {"1033=New"}));
  // An empty list removes the entries but leaves the header, unlike DeleteSection.
  EXPECT_TRUE(document.ReplaceSection("Titles", {}));
  EXPECT_EQ(document.Text(), "[info]\r\ntitle=T\r\n[Titles]\r\n\r\n[more]\r\nk=v\r\n");
  EXPECT_TRUE(document.ReplaceSection("new", {"a=1", "b=2"}));
  EXPECT_EQ(document.Text(), "[info]\r\ntitle=T\r\n[Titles]\r\n\r\n[more]\r\nk=v\r\n[new]\r\na=1\r\nb=2\r\n");
}

}  // namespace
