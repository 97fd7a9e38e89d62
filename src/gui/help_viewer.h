#pragma once
// The window of tinctoria-help, the viewer that "Winhlp32.exe" stands for.

#include <string>

namespace gui {

// Shows a help file (an HTML page) given as a Windows path, as ShowHelp passes it, or as a native
// path, until the window is closed; returns the exit status of the program.
int RunHelpViewer(const std::string& file);

}  // namespace gui
