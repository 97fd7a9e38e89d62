// tinctoria-help: the help viewer that "Winhlp32.exe" stands for. It shows a help file (an
// HTML page) given as a Windows path, as ShowHelp passes it, or as a native path.

#include "gui/help_viewer.h"

int main(int argc, char** argv) { return gui::RunHelpViewer(argc > 1 ? argv[1] : ""); }
