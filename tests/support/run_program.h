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

// The same with its standard input, output and error on a terminal `columns` wide (a
// pseudo-terminal that passes the bytes through as written), as when a person runs it there:
// `out` is everything the terminal was sent, `err` stays empty.
ProgramOutcome RunProgramOnTerminal(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::filesystem::path& workFolder, int columns);

// A program of the build left running, its standard output and error on pipes of the smallest
// size that are read only by Finish: once it has said a page, it waits there, where a test can
// look at what it made and signal it. It leads a process group of its own.
class StartedProgram {
 public:
  StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& workFolder);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  int Pid() const { return m_pid; }
  // Reads what it says until it ends; the raw status waitpid gives.
  int Finish();
  const std::string& Out() const { return m_said[0]; }
  const std::string& Err() const { return m_said[1]; }

 private:
  std::string m_said[2];
  int m_pid = -1;
  int m_out = -1;
  int m_err = -1;
};

}  // namespace test_support
