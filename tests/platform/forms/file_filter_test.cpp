/*
 * Checks the parsing of VB filter strings, which alternate descriptions and pattern lists
 * separated by "|", and the matching of file names against the parsed patterns. Matching is tested
 * on parsed filters rather than hand-made ones, so both steps are exercised together. Tables hold
 * the edge cases of each step.
 */
#include "forms/file_filter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(FileFilterTest, ReadsTheImageEditorsDiskFilter) {
  const auto filters =
      forms::ParseFileFilter("Image files|*.gif;*.jpg;*.jpeg|GIF files|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||");
  // Must stop the test on a wrong count, because elements 0 and 3 are read next.
  ASSERT_EQ(filters.size(), 4u);
  EXPECT_EQ(filters[0].description, "Image files");
  EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.gif", "*.jpg", "*.jpeg"}));
  EXPECT_EQ(filters[3].patterns, (std::vector<std::string>{"*.*"}));
}

struct ParseCase {
  const char* filter;
  std::size_t entries;
};

// Converted to std::string so that the filter is printed as quoted text; a plain char pointer
// would be printed with its address too.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.filter)); }

class FileFilterParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(FileFilterParseTest, CountsTheEntriesUpToTheFirstEmptyDescription) {
  EXPECT_EQ(forms::ParseFileFilter(GetParam().filter).size(), GetParam().entries);
}

// An empty description ends the list: "A|*.a||B|*.b" gives only A, and a filter that starts with
// "|" gives nothing. A last description without patterns still counts, so "A|*.a|B" gives 2.
INSTANTIATE_TEST_SUITE_P(Filters, FileFilterParseTest,
                         testing::Values(ParseCase{"", 0}, ParseCase{"All Files|*.*", 1},
                                         ParseCase{"All Files|*.*||", 1}, ParseCase{"A|*.a||B|*.b", 1},
                                         ParseCase{"A|*.a|B", 2}, ParseCase{"|*.a|B|*.b", 0}));

// Only blanks are left once " ; " is split at the semicolon, so the entry has no usable pattern,
// and that means every file rather than none.
TEST(FileFilterTest, ADescriptionWithoutPatternsMatchesEveryFile) {
  const auto filters = forms::ParseFileFilter("Anything| ; ");
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_TRUE(forms::MatchesFileFilter(filters[0], "readme"));
}

struct MatchCase {
  const char* patterns;
  const char* name;
  bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.patterns << " on " << c.name; }

class FileFilterMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FileFilterMatchTest, MatchesAsWindowsDoes) {
  // A throwaway description is put in front, because the parser expects one before the patterns.
  const auto filters = forms::ParseFileFilter(std::string("x|") + GetParam().patterns);
  ASSERT_EQ(filters.size(), 1u);
  EXPECT_EQ(forms::MatchesFileFilter(filters[0], GetParam().name), GetParam().matches);
}

// "*.*" matches even a name without a point, as on Windows, while "?" needs exactly one character,
// so "a?c.*" rejects "ac.txt". The last case has many stars and a name without the final "b": a
// matcher that tried every way of sharing the letters among the stars would take far too long to
// say no.
INSTANTIATE_TEST_SUITE_P(Names, FileFilterMatchTest,
                         testing::Values(MatchCase{"*.gif", "banner.gif", true}, MatchCase{"*.gif", "BANNER.GIF", true},
                                         MatchCase{"*.gif", "banner.gif.bak", false},
                                         MatchCase{"*.jpg;*.jpeg", "photo.jpeg", true},
                                         MatchCase{"*.jpg;*.jpeg", "photo.jpe", false},
                                         MatchCase{"*.*", "no_point", true}, MatchCase{"a?c.*", "abc.txt", true},
                                         MatchCase{"a?c.*", "ac.txt", false},
                                         MatchCase{"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false}));

}  // namespace
