#pragma once
// The description of the error 481 that a codec call raises, or "" when it succeeds.

#include <gtest/gtest.h>

#include <string>

#include "vb_error_of.h"

namespace image_fixtures {

template <class Call>
std::string ImageErrorOf(Call&& call) {
  const test_support::RaisedError raised = test_support::VbErrorOf(call);
  if (raised.number != 0) {
    EXPECT_EQ(raised.number, 481) << raised.description;
  }
  return raised.description;
}

}  // namespace image_fixtures
