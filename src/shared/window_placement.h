#pragma once
// An editor window's position, size and state between runs, in its tool's settings ("Left",
// "Top", "Width", "Height" in twips, "State" 0 normal, 1 minimised, 2 maximised).

#include <string>

#include "forms/form.h"

namespace modSharedCode {

// Each missing or unreadable value leaves the window's own; the window's resize rules then
// raise a size below its minimum.
void RestoreWindowPlacement(forms::Form& window, const std::string& application);
// A minimised or maximised window stores its normal rectangle, so that it comes back to it.
void SaveWindowPlacement(const forms::Form& window, const std::string& application);

}  // namespace modSharedCode
