#pragma once
// Environment variables as the system reads them (TMP, TEMP): the values are paths, so a
// native absolute value ("/tmp") enters as the Windows path "Z:\tmp"; other values are
// returned as they are. Strings are UTF-8.

#include <string>
#include <string_view>

namespace win {

// Empty when the variable is unset.
std::string GetEnvironmentVariable(std::string_view name);

}  // namespace win
