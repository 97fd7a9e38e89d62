/*
 * Captures standard error around each call and compares the whole line, marker and newline
 * included. A null text counts as empty, and percent signs are printed as they stand, never taken
 * as a format.
 */
#include "win/debug_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DebugCase {
  const char* text;
  std::string expected;
};

TEST(DebugOutput, EachCallIsOneMarkedLineOnStandardError) {
  const DebugCase cases[] = {
      {"12:00:01 Loading", "[debug] 12:00:01 Loading\n"},
      {"", "[debug] \n"},
      {nullptr, "[debug] \n"},
      {"caf\xc3\xa9 %s %n", "[debug] caf\xc3\xa9 %s %n\n"},
  };
  for (const DebugCase& c : cases) {
    testing::internal::CaptureStderr();
    win::OutputDebugStringA(c.text);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

}  // namespace
