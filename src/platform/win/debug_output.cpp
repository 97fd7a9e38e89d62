#include "debug_output.h"

#include <cstdio>
#include <string>

namespace win {

void OutputDebugStringA(const char* text) {
  // One write, so that lines from several processes sharing the terminal do not interleave.
  const std::string line = std::string("[debug] ") + (text ? text : "") + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace win
