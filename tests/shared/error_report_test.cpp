/*
 * Checks how a caught exception becomes a number and a description, and how those two become a log
 * line.
 */
#include "shared/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "win/vb_error.h"

namespace {
using namespace modSharedCode;

TEST(ErrorReport, RunTimeErrorsKeepTheirNumberAndOthersAreInternalErrors) {
  const ErrorReport missing = ReportOf(win::VbError(win::vbErrCantCreateObject));
  EXPECT_EQ(missing.number, 429);
  EXPECT_EQ(missing.description, win::StandardDescription(429));
  const ErrorReport other = ReportOf(std::runtime_error("bad things"));
  // An exception that is not a VbError gets the fixed number 51 but keeps its own text.
  EXPECT_EQ(other.number, 51);
  EXPECT_EQ(other.description, "bad things");
}

TEST(ErrorReport, TheLogLineCarriesTheNumberInUpperCaseHexadecimal) {
  // 429 is 1 * 256 + 10 * 16 + 13, hence 1AD, with no prefix or padding.
  EXPECT_EQ(UnexpectedErrorLine({429, "ActiveX component can't create object"}, "loading IT"),
            "Error 1AD (ActiveX component can't create object) occured while loading IT");
  EXPECT_EQ(UnexpectedErrorLine({481, "Invalid picture"}, "opening the image"),
            "Error 1E1 (Invalid picture) occured while opening the image");
}

}  // namespace
