/*
 * Checks how ReadScript splits a script into lines with their numbers, trimmed text and words, and
 * how Rest returns the text from a given word on.
 */
#include "session_player/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(ReadScript, LeavesOutBlankAndCommentLinesAndKeepsTheNumbersOfTheOthers) {
  std::istringstream in(
      "# a session\n\ntheme  Harbour   Blue \r\n   \t\n  # indented comment\nundo\r\nexport C:\\My Webs\\out  dir\n");
  const std::vector<session_player::ScriptLine> lines = session_player::ReadScript(in);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].text, "theme  Harbour   Blue");
  EXPECT_EQ(lines[0].words, (std::vector<std::string>{"theme", "Harbour", "Blue"}));
  // Rest keeps the blanks inside the text, which the words lose; a path with double blanks
  // therefore survives, and Rest past the last word is empty.
  EXPECT_EQ(lines[0].Rest(1), "Harbour   Blue");
  EXPECT_EQ(lines[1].number, 6);
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"undo"}));
  EXPECT_EQ(lines[1].Rest(1), "");
  EXPECT_EQ(lines[2].number, 7);
  EXPECT_EQ(lines[2].Rest(1), "C:\\My Webs\\out  dir");
  EXPECT_EQ(lines[2].Rest(3), "dir");
}

}  // namespace
