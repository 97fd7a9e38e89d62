#pragma once
// The debugger output: with no debugger attached to a Linux process, the text goes to standard
// error, one line per call, marked so that it stands apart from the program's other output.

namespace win {

// Writes "[debug] " + text + "\n" to standard error in one write. Text is UTF-8; null writes
// an empty line.
void OutputDebugStringA(const char* text);

}  // namespace win
