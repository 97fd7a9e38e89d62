#pragma once
// The pictures drawn at build time (painter/), as the generated source holds them.

#include <cstdint>
#include <span>
#include <string_view>

namespace modResources {

struct EmbeddedPicture {
  std::string_view name;  // type and id ("CURSOR 101", "TEMPLATE 101", ...), or form "." control
  std::span<const std::uint8_t> bytes;
  int hotspotX;  // cursors only
  int hotspotY;
};

std::span<const EmbeddedPicture> EmbeddedPictures();

}  // namespace modResources
