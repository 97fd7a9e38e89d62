#pragma once
// The description of the error 481 that a codec call raises, or "" when it succeeds.

#include <gtest/gtest.h>

#include <string>

#include "win/vb_error.h"

namespace image_fixtures {

template <class Call>
std::string ImageErrorOf(Call&& call) {
  try {
    call();
  } catch (const win::VbError& e) {
    EXPECT_EQ(e.Number(), 481) << e.Description();
    return e.Description();
  }
  return "";
}

}  // namespace image_fixtures
