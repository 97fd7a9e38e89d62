/*
 * Checks the text helpers that find the first non-blank character, trim a value and take the file
 * name out of a CSS url() value. Each test runs a table of inputs against one helper.
 */
#include "theme_editor/StyleSheetText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(StyleSheetText, IgnoreWhiteSpacesFindsTheFirstNonBlankFromStart) {
  struct Case {
    std::string text;
    int start;
    int expected;
  };
  // Positions count from 1, and 0 means that no non-blank was found or that the start lies past
  // the end. In " \r\n\t\vx" five blanks put the x at 6. A form feed is not a blank.
  const std::vector<Case> cases = {
      {"abc", 1, 1}, {"  abc", 1, 3}, {" \r\n\t\vx", 1, 6}, {"a  b", 2, 4}, {"a  b", 4, 4},
      {"   ", 1, 0}, {"", 1, 0},      {"abc", 4, 0},        {"abc", 99, 0}, {"\fx", 1, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IgnoreWhiteSpaces(c.text, c.start), c.expected) << '"' << c.text << "\" " << c.start;
}

TEST(StyleSheetText, TrimWhiteSpacesTakesBlanksOffBothEndsOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {" a b ", "a b"}, {"\r\n\tname.gif\v ", "name.gif"}, {"   ", ""}, {"", ""}, {"x", "x"}, {"\fx\f", "\fx\f"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TrimWhiteSpaces(text), expected) << '"' << text << '"';
}

TEST(StyleSheetText, UrlValuesGiveTheirFileName) {
  // An empty string and nullopt differ: "url()" is a url value with no name, while "none" or an
  // unclosed bracket is not a url value.
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"url(abanner.gif)", "abanner.gif"},
      {"URL (abanner.gif)", "abanner.gif"},
      {"url( abanner.gif )", "abanner.gif"},
      {"url('abanner.gif')", "abanner.gif"},
      {"url(\"abanner.gif\")", "abanner.gif"},
      {"uRl(\r\n'images/a b.gif')", "images/a b.gif"},
      // A blank between the quote and ")" keeps the quote in the name.
      {"url('abanner.gif' )", "abanner.gif'"},
      {"url(a.gif) no-repeat", "a.gif"},
      {"url()", ""},
      {"url('')", ""},
      {"none", std::nullopt},
      {"url(   ", std::nullopt},
      {"url(abanner.gif", std::nullopt},
      {"url abanner.gif)", std::nullopt},
      {" url(a.gif)", std::nullopt},
      {"ur", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ExtractUrlFileName(value), expected) << value;
}

}  // namespace
