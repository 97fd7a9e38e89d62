/*
 * Pins down the conversion between Windows-1252 bytes and UTF-8, and the case-blind comparisons.
 * Conversion must never fail: a character without a byte turns into a question mark, and bytes
 * that are not UTF-8 pass through. Case folding touches only A to Z, so accented letters differ by
 * case in all the comparisons.
 */
#include "win/ansi_text.h"

#include <gtest/gtest.h>

namespace {

// Includes the zero byte and the five values that Windows-1252 leaves unassigned, which must also
// survive both directions.
TEST(AnsiText, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(win::AnsiFromUtf8(win::Utf8FromAnsi(all)), all);
}

TEST(AnsiText, MapsTheWindows1252Specials) {
  EXPECT_EQ(win::Utf8FromAnsi("\x80\xE9\x93"), "\xE2\x82\xAC\xC3\xA9\xE2\x80\x9C");  // euro, e-acute, left quote
  EXPECT_EQ(win::AnsiFromUtf8("\xE2\x82\xAC"), "\x80");
}

TEST(AnsiText, UnmappableAndInvalidInputNeverFails) {
  // Three UTF-8 bytes make one character and so give one question mark, not three.
  EXPECT_EQ(win::AnsiFromUtf8("\xE6\x97\xA5"), "?");  // a CJK character has no byte
  EXPECT_EQ(win::AnsiFromUtf8(std::string("a\xFF"
                                          "b",
                                          3)),
            "a\xFF"
            "b");  // stray byte kept as is
  // The explicit length keeps the zero byte; a plain literal would end at it.
  EXPECT_EQ(win::AnsiFromUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(AnsiText, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(win::EqualsIgnoreCase("ABanner.GIF", "abanner.gif"));
  EXPECT_FALSE(win::EqualsIgnoreCase("abc", "abd"));
  EXPECT_EQ(win::ToLowerAscii("JPEG\xC9"), "jpeg\xC9");
}

TEST(AnsiText, CaseBlindPrefixesAndOrderFoldAsciiOnly) {
  EXPECT_TRUE(win::StartsWithIgnoreCase("HTTP://example", "http://"));
  EXPECT_TRUE(win::StartsWithIgnoreCase("abc", ""));
  EXPECT_TRUE(win::StartsWithIgnoreCase("abc", "ABC"));
  EXPECT_FALSE(win::StartsWithIgnoreCase("ab", "abc"));
  // The two bytes differ only by 0x20, just as ASCII capitals and small letters do, so folding by
  // that bit alone would wrongly match them.
  EXPECT_FALSE(win::StartsWithIgnoreCase("\xC9t\xE9", "\xE9t\xE9")) << "\xC9 and \xE9 are not ASCII";
  EXPECT_EQ(win::ToLowerAscii('Q'), 'q');
  EXPECT_EQ(win::ToLowerAscii('\xC9'), '\xC9');

  EXPECT_TRUE(win::LessIgnoreCase("apple", "Banana"));
  EXPECT_FALSE(win::LessIgnoreCase("Banana", "apple"));
  // Neither order of equal texts may count as less, or sorting with this comparison would break.
  EXPECT_FALSE(win::LessIgnoreCase("Same", "sAME"));
  EXPECT_TRUE(win::LessIgnoreCase("ab", "ABC")) << "a prefix sorts first";
  // Bytes must be compared as unsigned: as a signed char, 0xC3 would be negative and sort before
  // z.
  EXPECT_TRUE(win::LessIgnoreCase("zebra", "\xC3\xA9t\xC3\xA9")) << "bytes above 127 sort after ASCII";
  EXPECT_FALSE(win::LessIgnoreCase("Z_", "a_")) << "z comes after a, whatever the case";
}

}  // namespace
