#pragma once
// What a call raised as a VB run-time error, so that a test states the expected error in one
// line instead of a try block of its own.

#include <functional>
#include <ostream>
#include <string>

namespace test_support {

struct RaisedError {
  int number = 0;  // 0: the call raised nothing
  std::string description;
  bool operator==(const RaisedError&) const = default;
};

void PrintTo(const RaisedError& error, std::ostream* os);

// Runs the call and returns the number and description of the win::VbError it raised; any
// other exception passes on.
RaisedError VbErrorOf(const std::function<void()>& call);

}  // namespace test_support
