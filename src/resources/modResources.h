#pragma once
// The library's own resources, read as VB reads a project's resource file: the string table,
// the bitmap and cursor resources, and the pictures stored with the dialogs. An identifier
// that is not there raises error 326, as VB does.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "forms/picture.h"

namespace modResources {

inline constexpr int vbResBitmap = 0;
inline constexpr int vbResCursor = 2;

// 101: the quick reference card; 102: the question about a modified theme (with "%1").
std::string LoadResString(int id);

// The bytes of a resource: a .bmp file for vbResBitmap, a PNG picture for vbResCursor.
std::span<const std::uint8_t> LoadResData(int id, int format);
// The bytes of a resource of a custom type: "COLORBAND" 101 is the colour band, a baseline JPEG
// of 397 by 7 pixels; "TEMPLATE" 101 the theme preview page, Windows-1252 HTML.
std::span<const std::uint8_t> LoadResData(int id, std::string_view type);
forms::StdPicture LoadResPicture(int id, int format);
// A cursor resource as a mouse pointer, with its hot spot.
forms::MouseIcon LoadResCursor(int id);

// A picture kept with a form, named form "." control ("frmAbout.Image1").
std::span<const std::uint8_t> LoadFormPicture(std::string_view name);

}  // namespace modResources
