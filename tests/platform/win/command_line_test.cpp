/*
 * Compares the splitting of command lines with tables of expected arguments. SplitArguments
 * handles arguments alone, while SplitCommandLine first takes a program name under simpler rules
 * and then splits the rest in the same way.
 */
#include "win/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Arguments = std::vector<std::string>;

struct SplitCase {
  const char* text;
  Arguments expected;
};

// Backslashes count only before a quote: each pair gives one, and an odd one left over makes the
// quote literal. So a\\\"b gives a\"b. A doubled quote inside quotes gives one quote and ends the
// quoted part, so "a""b c" splits at the blank. Shell characters are plain text.
TEST(CommandLine, ArgumentsFollowTheWindowsRules) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a b\tc  ", {"a", "b", "c"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"("")", {""}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"(a\"b)", {"a\"b"}},
      {R"(a\\"b c")", {"a\\b c"}},
      {R"(a\\\"b)", {"a\\\"b"}},
      {R"(a\\b c\)", {"a\\\\b", "c\\"}},
      {R"("C:\temp\" x)", {"C:\\temp\" x"}},
      {R"("C:\temp\\" x)", {"C:\\temp\\", "x"}},
      {R"("a""b")", {"a\"b"}},
      {R"("a""b c")", {"a\"b", "c"}},
      {R"($(rm -rf x) & y;z `id`)", {"$(rm", "-rf", "x)", "&", "y;z", "`id`"}},
      {"caf\xc3\xa9 \"\xe2\x82\xac x\"", {"caf\xc3\xa9", "\xe2\x82\xac x"}},
      {R"("unterminated quote)", {"unterminated quote"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(win::SplitArguments(c.text), c.expected) << c.text;
}

// In the program name a backslash never escapes a quote. A leading blank ends the name at once and
// leaves it empty.
TEST(CommandLine, TheProgramNameKeepsItsBackslashes) {
  const SplitCase cases[] = {
      {"", {""}},  // names no program (not the running one, as CommandLineToArgvW would)
      {"notepad", {"notepad"}},
      {R"("C:\Program Files\Help\winhlp32.exe" "C:\a b\x.hlp")",
       {"C:\\Program Files\\Help\\winhlp32.exe", "C:\\a b\\x.hlp"}},
      {R"(C:\bin\x.exe\" a)", {"C:\\bin\\x.exe\\\"", "a"}},
      {R"(C:\dir\ "a\" b")", {"C:\\dir\\", "a\" b"}},
      {R"("C:\no end)", {"C:\\no end"}},
      {" leading", {"", "leading"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(win::SplitCommandLine(c.text), c.expected) << c.text;
}

}  // namespace
