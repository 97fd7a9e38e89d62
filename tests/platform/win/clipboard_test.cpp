/*
 * Stores and reads clipboard data by format number, each test in its own prefix so that it starts
 * empty. Setting a format again replaces only that format, and clearing removes them all.
 */
#include "win/clipboard.h"

#include <gtest/gtest.h>

#include "scoped_prefix.h"

namespace {

TEST(Clipboard, KeepsEachFormatApartUntilCleared) {
  test_support::ScopedPrefix prefix;
  EXPECT_FALSE(win::ClipboardHasFormat(win::vbCFText));
  EXPECT_EQ(win::GetClipboardData(win::vbCFText), std::nullopt);

  win::SetClipboardData(win::vbCFText, "plain");
  // The length of 11 counts the zero byte in the middle, which must come back like any other.
  win::SetClipboardData(win::vbCFRTF, std::string("{\\rtf1 a\0b}", 11));
  win::SetClipboardData(win::vbCFText, "replaced");
  EXPECT_EQ(win::GetClipboardData(win::vbCFText), "replaced");
  EXPECT_EQ(win::GetClipboardData(win::vbCFRTF), std::string("{\\rtf1 a\0b}", 11));
  EXPECT_FALSE(win::ClipboardHasFormat(win::vbCFBitmap));

  win::ClearClipboard();
  EXPECT_FALSE(win::ClipboardHasFormat(win::vbCFText));
  EXPECT_FALSE(win::ClipboardHasFormat(win::vbCFRTF));
  // Clearing an empty clipboard is allowed.
  win::ClearClipboard();
}

TEST(Clipboard, IsTheSameForEveryProgramOfThePrefix) {
  test_support::ScopedPrefix prefix;
  win::SetClipboardData(win::vbCFLink, "app|topic|item");
  // Each format is a native file named by its number in the prefix's clipboard folder, which is
  // how other programs see it.
  EXPECT_EQ(test_support::ReadNativeFile(prefix.Folder() / "clipboard" / std::to_string(win::vbCFLink)),
            "app|topic|item");
}

}  // namespace
