/*
 * Starts a program with its standard output and error sent to two files in the work folder, waits
 * for it, then reads the files back and deletes them. The file names are fixed and the current
 * folder of the whole process changes during the start, so calls must not overlap.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workFolder) {
  const std::filesystem::path outFile = workFolder / ".stdout";
  const std::filesystem::path errFile = workFolder / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The argument pointers lead into the strings of `words`, so that vector must be complete here
  // and outlive the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The child starts in the work folder, so that relative paths in `arguments` are relative to it.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(workFolder);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  // The child already has its folder by now, so the test's own can be restored before waiting.
  std::filesystem::current_path(before);
  posix_spawn_file_actions_destroy(&actions);

  ProgramOutcome outcome;
  int raw = 0;
  // A failed start or a death by signal leaves the status at -1.
  if (spawned == 0 && waitpid(child, &raw, 0) == child && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
  outcome.out = Slurp(outFile);
  outcome.err = Slurp(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return outcome;
}
