#pragma once
// The address of the image selected in FrontPage, made into something the image document can
// open.

#include <optional>
#include <string>
#include <string_view>

namespace image_address {

// A "file:///" address (in any letter case) as a disk path: the rest with "/" as "\"; nothing
// for any other address.
std::optional<std::string> DiskPathOfFileAddress(std::string_view address);

// Each "%" followed by two hexadecimal digits becomes the character of that code, once, left to
// right: the character an escape makes is never read as the start of another. A "%" without
// two hexadecimal digits after it stays as written.
std::string DecodePercentEscapes(std::string_view address);

}  // namespace image_address
