/*
 * Converts GUIDs between their text form and the binary structure, at compile time and at run
 * time. Formatting gives one fixed spelling, parsing takes either case of hex digits, and text in
 * any other shape yields no value.
 */
#include "com/guid.h"

#include <gtest/gtest.h>

namespace {

constexpr com::GUID kSample = com::GuidLiteral("{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}");
static_assert(kSample.Data1 == 0x6F1C2A3B && kSample.Data2 == 0x4D5E && kSample.Data3 == 0x4F60);
// The last two text groups fill Data4 byte by byte in written order: 8172 gives 0x81 and 0x72, and
// the final E8 lands in Data4[7].
static_assert(kSample.Data4[0] == 0x81 && kSample.Data4[1] == 0x72 && kSample.Data4[7] == 0xE8);

TEST(GuidTest, FormatsInUpperCaseWithBraces) {
  EXPECT_EQ(com::FormatGuid(kSample), "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}");
  EXPECT_EQ(com::FormatGuid(com::GUID{}), "{00000000-0000-0000-0000-000000000000}");
}

TEST(GuidTest, ParsesEitherCaseAndRoundTrips) {
  EXPECT_EQ(com::ParseGuid("{6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8}"), kSample);
  // Sets every bit, so a field that lost or sign-extended its top bit would not survive the round
  // trip.
  const com::GUID high = com::GuidLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}");
  EXPECT_EQ(com::ParseGuid(com::FormatGuid(high)), high);
}

TEST(GuidTest, RejectsEverythingButTheRegistryForm) {
  // The misplaced dash still leaves 38 characters, 32 digits and four dashes, so checking length
  // or counting characters would not reject it; positions matter.
  const char* cases[] = {
      "",
      "6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8",     // no braces
      "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8",    // unclosed
      "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8} ",  // trailing blank
      "{6F1C2A3B4D5E-4F60-8172-93A4B5C6D7E8-}",   // dash misplaced
      "{6F1C2A3G-4D5E-4F60-8172-93A4B5C6D7E8}",   // not hex
      "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E}",    // one digit short
      "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E80}",  // one digit more
      "(6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8)",   // wrong brackets
  };
  for (const char* text : cases) EXPECT_FALSE(com::ParseGuid(text).has_value()) << '"' << text << '"';
}

}  // namespace
