/*
 * Translates between COM status codes, run-time error numbers and Win32 codes, and checks the text
 * each one is given. A run-time error number packed into a status must come out unchanged,
 * well-known statuses map to fixed numbers, and CheckHResult joins both by raising the mapped
 * number with a fitting description.
 */
#include "com/hresult.h"

#include <gtest/gtest.h>

#include "win/registry.h"
#include "win/vb_error.h"

namespace {

TEST(HResultTest, RunTimeErrorNumbersTravelThroughStatusCodes) {
  for (int number : {5, 53, 429, 481, 32755}) {
    const com::HRESULT hr = com::HResultFromVbError(number);
    EXPECT_TRUE(com::FAILED(hr));
    EXPECT_EQ(com::VbErrorNumberOf(hr), number);
  }
}

TEST(HResultTest, ClassicCodesMapToTheirRunTimeErrors) {
  struct Case {
    com::HRESULT hr;
    int number;
  };
  // The last two statuses have no run-time number of their own and come back as the status itself.
  const Case cases[] = {
      {com::E_OUTOFMEMORY, 7},          {com::E_INVALIDARG, 5},           {com::E_NOINTERFACE, 13},
      {com::DISP_E_TYPEMISMATCH, 13},   {com::DISP_E_UNKNOWNNAME, 438},   {com::DISP_E_MEMBERNOTFOUND, 438},
      {com::DISP_E_BADPARAMCOUNT, 450}, {com::REGDB_E_CLASSNOTREG, 429},  {com::CLASS_E_CLASSNOTAVAILABLE, 429},
      {com::E_FAIL, com::E_FAIL},       {com::E_POINTER, com::E_POINTER},
  };
  for (const Case& c : cases) EXPECT_EQ(com::VbErrorNumberOf(c.hr), c.number) << com::FormatHResult(c.hr);
}

TEST(HResultTest, Win32CodesBecomeFailuresWithTheSystemText) {
  EXPECT_EQ(com::HRESULT_FROM_WIN32(0), com::S_OK);
  // Access denied is Win32 code 5: the failure bit, facility 7 and code 5 together make
  // 0x80070005.
  const com::HRESULT hr = com::HRESULT_FROM_WIN32(win::ERROR_ACCESS_DENIED);
  EXPECT_EQ(com::FormatHResult(hr), "0x80070005");
  EXPECT_EQ(com::HRESULT_FACILITY(hr), com::FACILITY_WIN32);
  EXPECT_EQ(com::HRESULT_CODE(hr), 5u);
  const std::string text = com::DescribeHResult(hr);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find("Unknown error"), std::string::npos) << text;
  // Windows message texts end in a line break, which must not reach the description.
  EXPECT_NE(text.back(), '\n');
}

TEST(HResultTest, DescribesKnownAndUnknownCodes) {
  EXPECT_EQ(com::DescribeHResult(com::REGDB_E_CLASSNOTREG), "Class not registered");
  EXPECT_EQ(com::DescribeHResult(com::HResultFromVbError(53)), "File not found");
  EXPECT_EQ(com::DescribeHResult(com::MakeHResult(0x8ABC0123)), "Unknown error 0x8ABC0123");
}

TEST(HResultTest, CheckHResultRaisesOnlyForFailures) {
  EXPECT_NO_THROW(com::CheckHResult(com::S_OK));
  // S_FALSE is 1, not zero, yet it counts as success; only negative statuses fail.
  EXPECT_NO_THROW(com::CheckHResult(com::S_FALSE));

  struct Case {
    com::HRESULT hr;
    std::string description;
    int number;
    std::string expected;
  };
  // An empty description is filled with the standard text for the code, while a given one is kept
  // as it is, as the two rows for error 53 show.
  const Case cases[] = {
      {com::HResultFromVbError(53), "", 53, "File not found"},
      {com::HResultFromVbError(53), "Cannot open C:\\a.gif", 53, "Cannot open C:\\a.gif"},
      {com::DISP_E_BADPARAMCOUNT, "", 450, "Wrong number of arguments or invalid property assignment"},
      {com::E_FAIL, "", com::E_FAIL, "Unspecified error"},
      {com::E_OUTOFMEMORY, "", 7, "Out of memory"},
  };
  for (const Case& c : cases) {
    try {
      com::CheckHResult(c.hr, c.description);
      ADD_FAILURE() << "no error for " << com::FormatHResult(c.hr);
    } catch (const win::VbError& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_EQ(error.Description(), c.expected);
    }
  }
}

}  // namespace
