#pragma once
// What the image tool's window shows the user in more than one place.

namespace image_tool {

// The tool's name: the title of its message boxes and the application of its settings.
inline constexpr const char* kTitle = "Image Tinctoria";

inline constexpr const char* kModifiedQuestion = "The image has been modified. Do you want to save the changes ?";

// The standard file dialog's filter for images on disk.
inline constexpr const char* kDiskFilter =
    "Image files|*.gif;*.jpg;*.jpeg|GIF files|*.gif|JPEG files|*.jpg;*.jpeg|All Files|*.*||";
// The web file dialog's filter.
inline constexpr const char* kWebFilter = "Image files|gif;jpg;jpeg|GIF files|gif|JPEG files|jpg;jpeg|All Files|*";

}  // namespace image_tool
