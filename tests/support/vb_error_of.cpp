/*
 * Turns a raised win::VbError into a comparable value, with number 0 for no error, and prints it
 * readably in googletest's failure messages.
 */
#include "vb_error_of.h"

#include "win/vb_error.h"

namespace test_support {

void PrintTo(const RaisedError& error, std::ostream* os) {
  if (error.number == 0)
    *os << "no error";
  else
    *os << "error " << error.number << " (" << error.description << ")";
}

RaisedError VbErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const win::VbError& e) {
    return {e.Number(), e.Description()};
  }
  return {};
}

}  // namespace test_support
