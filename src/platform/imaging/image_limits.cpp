/*
 * Accepts a size silently or raises an error that quotes it.
 */
#include "imaging/image_limits.h"

#include <string>

#include "imaging/image_error.h"

namespace imaging {

void CheckImageSize(std::string_view format, std::uint64_t width, std::uint64_t height) {
  const bool empty = width == 0 || height == 0;
  // The sides are tested first, so the product cannot overflow. 20000 x 5000 just passes; 20000 x
  // 5001 does not.
  if (!empty && width <= kMaxImageSide && height <= kMaxImageSide && width * height <= kMaxImagePixels) return;
  RaiseImageError(std::string(format) + (empty ? " image without pixels (" : " image too large (") +
                  std::to_string(width) + " x " + std::to_string(height) + " pixels)");
}

}  // namespace imaging
