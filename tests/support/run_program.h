#pragma once
// Runs a program of the build as a script would, without a shell: in the test's prefix
// (TINCTORIA_PREFIX is inherited), from a work folder, collecting what it says.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProgramOutcome {
  int status = -1;  // the exit status; -1 when it did not start or did not exit normally
  std::string out;
  std::string err;
};

// The program starts in `workFolder`, so that relative paths among `arguments` are relative to
// it; its output is collected through two files there, removed afterwards.
ProgramOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workFolder);

}  // namespace test_support
