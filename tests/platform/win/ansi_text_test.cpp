#include "win/ansi_text.h"

#include <gtest/gtest.h>

namespace {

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
  EXPECT_EQ(win::AnsiFromUtf8("\xE6\x97\xA5"), "?");  // a CJK character has no byte
  EXPECT_EQ(win::AnsiFromUtf8(std::string("a\xFF"
                                          "b",
                                          3)),
            "a\xFF"
            "b");  // stray byte kept as is
  EXPECT_EQ(win::AnsiFromUtf8(std::string("x\0y", 3)), std::string("x\0y", 3));
}

TEST(AnsiText, CaseFoldingIsAsciiOnly) {
  EXPECT_TRUE(win::EqualsIgnoreCase("ABanner.GIF", "abanner.gif"));
  EXPECT_FALSE(win::EqualsIgnoreCase("abc", "abd"));
  EXPECT_EQ(win::ToLowerAscii("JPEG\xC9"), "jpeg\xC9");
}

}  // namespace
