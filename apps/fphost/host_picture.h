#pragma once
// Pictures of the host as a person sees it, offscreen: the main window's grab with the menus that
// are open drawn where they stand, and the tool window that is up drawn over it, centred, as its
// modal window opens there.

#include <string>

namespace forms {
class Form;
}

namespace fphost {

class HostWindow;

// Writes the PNG at the native path; false when it cannot be written. `toolWindow` may be nullptr.
bool SaveHostPicture(HostWindow& host, forms::Form* toolWindow, const std::string& nativePath);

}  // namespace fphost
