#pragma once
// The first of both editor windows' resize rules: a minimum outer size, and no maximising on a
// screen smaller than it.

#include <string>

#include "forms/form.h"

namespace modSharedCode {

// A maximised window smaller than the minimum is told so (titled `title`) and made normal; a
// normal one is raised to the minimum width and height. Each change raises a nested resize that
// lays the window out at its new size. Does nothing while the window is minimised.
void EnforceMinimumSize(forms::Form& window, int minimumWidth, int minimumHeight, const std::string& title);

}  // namespace modSharedCode
