#pragma once
// The one error a codec raises for a file's content (see image_limits.h).

#include <string>

namespace imaging {

[[noreturn]] void RaiseImageError(const std::string& description);

}  // namespace imaging
