#pragma once
// Runs a program of the build as a script would, in the test's prefix (TINCTORIA_PREFIX is
// inherited), and collects what it says.

#include <filesystem>
#include <string>
#include <vector>

struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

ProgramOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workFolder);
