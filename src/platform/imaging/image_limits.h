#pragma once
// Bounds on decoded images, so that a small hostile file cannot exhaust memory.
//
// Errors of this library: every problem with a file's content (bad signature, truncation,
// wrong markers, bad checksums, indices out of range, sizes beyond these bounds, unsupported
// variants) raises win::VbError(481) with a description that names the problem, such as
// "Truncated GIF file" or "JPEG image too large (70000 x 70000 pixels)". The picture loader
// raises win::VbError(481) with the standard "Invalid picture" for every file it rejects.

#include <cstdint>
#include <string_view>

namespace imaging {

inline constexpr std::uint32_t kMaxImageSide = 65535;
inline constexpr std::uint64_t kMaxImagePixels = 100'000'000;

// Raises the size error for `format` ("GIF", "JPEG", ...) unless both sides are at least 1,
// at most kMaxImageSide, and their product at most kMaxImagePixels. Called before any
// allocation that depends on the size.
void CheckImageSize(std::string_view format, std::uint64_t width, std::uint64_t height);

}  // namespace imaging
