/*
 * Copies the name because getenv needs a terminated string, then converts the value found.
 */
#include "environment.h"

#include <cstdlib>

#include "paths.h"

namespace win {

std::string GetEnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value ? WindowsPathFromOutside(value) : std::string();
}

}  // namespace win
