/*
 * Compares what html::TokenizeCss makes of short texts with token lists written by hand. The Case
 * tables all run through one parameterized test, for which Tokens() reduces each token to its type
 * and value. Source positions are lost in that reduction, so a test at the end checks them on the
 * tokens themselves. Raw bytes and NUL have tests of their own as well.
 */
#include "html/css_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using html::CssTokenType;
using T = CssTokenType;

// Type and value must both match. Numbers are expected with an empty value, so 1.5e3 and -5 look
// alike in these tables.
struct Expected {
  T type;
  std::string value;
  bool operator==(const Expected&) const = default;
};

// Lets a failed comparison print readable tokens; the type shows as the number of its enumerator.
std::ostream& operator<<(std::ostream& out, const Expected& token) {
  return out << static_cast<int>(token.type) << ":[" << token.value << "]";
}

std::vector<Expected> Tokens(std::string_view css) {
  std::vector<Expected> out;
  for (const auto& token : html::TokenizeCss(css)) out.push_back({token.type, token.value});
  return out;
}

struct Case {
  std::string css;
  std::vector<Expected> tokens;
};

// PrintToString quotes and escapes the text, so line ends and control bytes show in the test
// output.
void PrintTo(const Case& c, std::ostream* out) { *out << ::testing::PrintToString(c.css); }

class CssTokenizerCases : public ::testing::TestWithParam<Case> {};

TEST_P(CssTokenizerCases, GivesTheTokensOfCssSyntax) {
  EXPECT_EQ(Tokens(GetParam().css), GetParam().tokens) << GetParam().css;
}

// U+FFFD in UTF-8, expected for code point zero, surrogates, values above 10FFFF and a backslash
// that ends the text outside a string.
const std::string kFffd = "\xEF\xBF\xBD";

// A lone "-", "#" or "@" is a delimiter, because nothing that could be a name follows it. A hash
// accepts a name starting with a digit, as in #1a. The parenthesis of "rgb(" belongs to the
// function token and gives no OpenParen.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, CssTokenizerCases,
    ::testing::Values(
        Case{"nav-banner-image", {{T::Ident, "nav-banner-image"}}},
        Case{"-moz-x --custom", {{T::Ident, "-moz-x"}, {T::Whitespace, ""}, {T::Ident, "--custom"}}},
        Case{"_a1", {{T::Ident, "_a1"}}}, Case{"-", {{T::Delim, "-"}}}, Case{"-->", {{T::Cdc, ""}}},
        Case{"<!--<", {{T::Cdo, ""}, {T::Delim, "<"}}},
        Case{"#mstheme #1a #",
             {{T::Hash, "mstheme"}, {T::Whitespace, ""}, {T::Hash, "1a"}, {T::Whitespace, ""}, {T::Delim, "#"}}},
        Case{
            "@media @-x @",
            {{T::AtKeyword, "media"}, {T::Whitespace, ""}, {T::AtKeyword, "-x"}, {T::Whitespace, ""}, {T::Delim, "@"}}},
        Case{"rgb(", {{T::Function, "rgb"}}}));

// The e of 1em has no digits after it, so it begins a unit, while in 1.5e3 it is an exponent. A
// dot belongs to a number only when a digit follows, so "1." gives a number and a delimiter.
INSTANTIATE_TEST_SUITE_P(
    Numbers, CssTokenizerCases,
    ::testing::Values(
        Case{"12px", {{T::Dimension, "px"}}}, Case{"50%", {{T::Percentage, ""}}}, Case{"1.5e3", {{T::Number, ""}}},
        Case{"1em", {{T::Dimension, "em"}}},
        Case{".5 +.5 -5",
             {{T::Number, ""}, {T::Whitespace, ""}, {T::Number, ""}, {T::Whitespace, ""}, {T::Number, ""}}},
        Case{"+ .", {{T::Delim, "+"}, {T::Whitespace, ""}, {T::Delim, "."}}},
        Case{"1.", {{T::Number, ""}, {T::Delim, "."}}}));

// In \0000411 the first six digits give A and the last 1 is an ordinary character. Escaped code
// points come out as UTF-8, so \E9 becomes two bytes. A backslash before a line end is no escape
// here, unlike in strings.
INSTANTIATE_TEST_SUITE_P(Escapes, CssTokenizerCases,
                         ::testing::Values(Case{"\\41 B", {{T::Ident, "AB"}}},     // a blank ends the hex digits
                                           Case{"\\41\r\nB", {{T::Ident, "AB"}}},  // CR LF is one blank there
                                           Case{"\\00004Ax", {{T::Ident, "Jx"}}},  // at most six hex digits
                                           Case{"\\0000411", {{T::Ident, "A1"}}}, Case{"a\\:b", {{T::Ident, "a:b"}}},
                                           Case{"\\E9 t\\E9", {{T::Ident, "\xC3\xA9t\xC3\xA9"}}},
                                           Case{"\\0 \\D800 \\110000", {{T::Ident, kFffd + kFffd + kFffd}}},
                                           Case{"\\", {{T::Ident, kFffd}}},  // an escape at the end
                                           Case{"\\\nx", {{T::Delim, "\\"}, {T::Whitespace, ""}, {T::Ident, "x"}}},
                                           Case{"nav\\-banner", {{T::Ident, "nav-banner"}}}));

// An escaped line end vanishes from the string. A bare one ends it as BadString and remains as
// whitespace; the quote after b then opens a new string that the end of the text closes, hence the
// last, empty token.
INSTANTIATE_TEST_SUITE_P(
    Strings, CssTokenizerCases,
    ::testing::Values(Case{"'a.gif'", {{T::String, "a.gif"}}}, Case{"\"it's\"", {{T::String, "it's"}}},
                      Case{"'it\\'s'", {{T::String, "it's"}}},
                      Case{"'a\\\nb' 'c\\\r\nd'", {{T::String, "ab"}, {T::Whitespace, ""}, {T::String, "cd"}}},
                      Case{"'a\nb'", {{T::BadString, ""}, {T::Whitespace, ""}, {T::Ident, "b"}, {T::String, ""}}},
                      Case{"\"open", {{T::String, "open"}}},  // closed by the end of the text
                      Case{"'a\\", {{T::String, "a"}}}));

// An unquoted address is one token with its parentheses, trimmed of blanks, whereas a quoted one
// gives a function, a string and a closing parenthesis. A bad address swallows everything through
// the next unescaped ")", so the x after it is read normally. A blank before the parenthesis makes
// URL a plain identifier.
INSTANTIATE_TEST_SUITE_P(
    Urls, CssTokenizerCases,
    ::testing::Values(
        Case{"url(abanner.gif)", {{T::Url, "abanner.gif"}}}, Case{"URL(  abanner.gif  )", {{T::Url, "abanner.gif"}}},
        Case{"url(a\\)b)", {{T::Url, "a)b"}}}, Case{"url(abanner.gif", {{T::Url, "abanner.gif"}}},
        Case{"url('a.gif')", {{T::Function, "url"}, {T::String, "a.gif"}, {T::CloseParen, ""}}},
        Case{"url( 'a.gif' )",
             {{T::Function, "url"},
              {T::Whitespace, ""},
              {T::String, "a.gif"},
              {T::Whitespace, ""},
              {T::CloseParen, ""}}},
        Case{"url(a b) x", {{T::BadUrl, ""}, {T::Whitespace, ""}, {T::Ident, "x"}}},
        Case{"url(a\"b) x", {{T::BadUrl, ""}, {T::Whitespace, ""}, {T::Ident, "x"}}},
        Case{"url(a(b)", {{T::BadUrl, ""}}}, Case{"url(a\x01)", {{T::BadUrl, ""}}},
        Case{"URL (a)",
             {{T::Ident, "URL"}, {T::Whitespace, ""}, {T::OpenParen, ""}, {T::Ident, "a"}, {T::CloseParen, ""}}}));

// A comment yields no token but still separates: a and b around it stay two identifiers.
INSTANTIATE_TEST_SUITE_P(CommentsAndPunctuation, CssTokenizerCases,
                         ::testing::Values(Case{"a/* x */b", {{T::Ident, "a"}, {T::Ident, "b"}}},
                                           Case{"/**/ /* unclosed", {{T::Whitespace, ""}}},
                                           Case{"{}[]():;,",
                                                {{T::OpenCurly, ""},
                                                 {T::CloseCurly, ""},
                                                 {T::OpenSquare, ""},
                                                 {T::CloseSquare, ""},
                                                 {T::OpenParen, ""},
                                                 {T::CloseParen, ""},
                                                 {T::Colon, ""},
                                                 {T::Semicolon, ""},
                                                 {T::Comma, ""}}},
                                           Case{" \t\r\n\f", {{T::Whitespace, ""}}}, Case{"!", {{T::Delim, "!"}}}));

TEST(CssTokenizer, BytesOfAnyEncodingPassUnchanged) {
  // The lone E9 is not valid UTF-8 and the C3 A9 pairs are, yet both count as name characters and
  // neither is converted.
  EXPECT_EQ(Tokens("caf\xE9 \xC3\xA9t\xC3\xA9"),
            (std::vector<Expected>{{T::Ident, "caf\xE9"}, {T::Whitespace, ""}, {T::Ident, "\xC3\xA9t\xC3\xA9"}}));
  EXPECT_EQ(Tokens("'\x93quoted\x94'"), (std::vector<Expected>{{T::String, "\x93quoted\x94"}}));
}

TEST(CssTokenizer, NulIsReadAsReplacementCharacter) {
  // The length is given because a string built from the bare literal would stop at the NUL.
  EXPECT_EQ(Tokens(std::string("a\0b", 3)), (std::vector<Expected>{{T::Ident, "a" + kFffd + "b"}}));
  EXPECT_EQ(Tokens(std::string("'\0'", 3)), (std::vector<Expected>{{T::String, kFffd}}));
}

TEST(CssTokenizer, PositionsCoverTheSourceAndSkipComments) {
  const std::string css = "a /* c */{ b:url( x ) }";
  const auto tokens = html::TokenizeCss(css);
  std::string rebuilt;
  // Tokens must be non-empty and in order, but gaps are allowed. Here the only gap is the seven
  // bytes of the comment, and the url token spans its inner blanks although they are not in its
  // value.
  std::size_t previousEnd = 0;
  for (const auto& token : tokens) {
    ASSERT_LE(previousEnd, token.begin);
    ASSERT_LT(token.begin, token.end);
    rebuilt += css.substr(token.begin, token.end - token.begin);
    previousEnd = token.end;
  }
  EXPECT_EQ(rebuilt, "a { b:url( x ) }");
  EXPECT_EQ(previousEnd, css.size());
}

}  // namespace
