/*
 * Starts programs with posix_spawn and collects their output in three ways: through files, through
 * a pseudo-terminal, or through pipes that are left unread until Finish. The three share SpawnIn,
 * which adds the change of folder and builds the argument list. A failed start is reported in the
 * outcome's err by the two Run functions, while StartedProgram keeps a pid of -1.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace test_support {

namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts `program` in `workFolder`; the error number of posix_spawn.
int SpawnIn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::filesystem::path& workFolder, posix_spawn_file_actions_t& actions,
            const posix_spawnattr_t* attributes, pid_t& child) {
  // File actions run in the order they were added, so redirections added by the caller are opened
  // before the folder changes. A relative program path, however, is looked up from workFolder.
  posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers refer into words, which must therefore be complete before this loop and outlive
  // the spawn call.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return posix_spawn(&child, program.c_str(), &actions, attributes, argv.data(), environ);
}

}  // namespace

ProgramOutcome RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const std::filesystem::path& workFolder) {
  // Files rather than pipes let the program write any amount while the parent simply waits for it,
  // with no reader needed.
  const std::filesystem::path outFile = workFolder / ".stdout";
  const std::filesystem::path errFile = workFolder / ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t child = 0;
  const int spawned = SpawnIn(program, arguments, workFolder, actions, nullptr, child);
  posix_spawn_file_actions_destroy(&actions);

  ProgramOutcome outcome;
  if (spawned != 0) {
    outcome.err = "cannot start " + program.string() + ": " + std::strerror(spawned);
    return outcome;
  }
  int raw = 0;
  // A program ended by a signal fails WIFEXITED and leaves status at -1.
  if (waitpid(child, &raw, 0) == child && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
  outcome.out = Slurp(outFile);
  outcome.err = Slurp(errFile);
  std::filesystem::remove(outFile);
  std::filesystem::remove(errFile);
  return outcome;
}

ProgramOutcome RunProgramOnTerminal(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                    const std::filesystem::path& workFolder, int columns) {
  ProgramOutcome outcome;
  termios settings{};
  // Raw: the bytes arrive as the program wrote them, without a carriage return added to each
  // line feed.
  ::cfmakeraw(&settings);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  int terminal = -1;
  int side = -1;
  if (::openpty(&terminal, &side, nullptr, &settings, &size) != 0) {
    outcome.err = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    return outcome;
  }
  ::fcntl(terminal, F_SETFD, FD_CLOEXEC);
  ::fcntl(side, F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicates on 0, 1 and 2 do not inherit the close-on-exec flag, so the child keeps these
  // three and loses the two original descriptors.
  for (const int fd : {0, 1, 2}) posix_spawn_file_actions_adddup2(&actions, side, fd);
  pid_t child = 0;
  const int spawned = SpawnIn(program, arguments, workFolder, actions, nullptr, child);
  posix_spawn_file_actions_destroy(&actions);
  ::close(side);
  if (spawned != 0) {
    ::close(terminal);
    outcome.err = "cannot start " + program.string() + ": " + std::strerror(spawned);
    return outcome;
  }
  // Until every process holding the terminal has closed it (the read then fails with EIO).
  char chunk[4096];
  // Reading comes before waitpid: a program that fills the terminal's buffer blocks until someone
  // reads, and waiting for it first would never end. The parent has closed its own copy of the
  // program's side by now, or the read would not fail at the end.
  for (;;) {
    const ssize_t n = ::read(terminal, chunk, sizeof chunk);
    if (n > 0)
      outcome.out.append(chunk, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  ::close(terminal);
  int raw = 0;
  if (waitpid(child, &raw, 0) == child && WIFEXITED(raw)) outcome.status = WEXITSTATUS(raw);
  return outcome;
}

StartedProgram::StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                               const std::filesystem::path& workFolder) {
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
  // The kernel rounds the request up to at least one page, so the program blocks in write soon
  // after its first page of unread output.
  for (const int end : {out[1], err[1]}) ::fcntl(end, F_SETPIPE_SZ, 4096);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The pipe ends are close-on-exec, so the program holds just the copies on 1 and 2.
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A test run in the background of a shell ignores SIGINT, and the program would inherit that:
  // it starts as from a terminal, with the signals a test sends it at their defaults.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGPIPE}) sigaddset(&defaults, signal);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  // Group 0 means a new group whose id is the child's own pid; the destructor relies on this when
  // it kills by negative pid, which also reaches the program's children that stayed in the group.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = 0;
  if (SpawnIn(program, arguments, workFolder, actions, &attributes, child) == 0) m_pid = child;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  m_out = out[0];
  m_err = err[0];
}

StartedProgram::~StartedProgram() {
  if (m_pid > 0) {
    ::kill(-m_pid, SIGKILL);
    // After the kill, Finish drains the pipes and reaps the child, so no zombie remains.
    Finish();
  }
  for (const int fd : {m_out, m_err})
    if (fd >= 0) ::close(fd);
}

int StartedProgram::Finish() {
  // Both pipes are polled together because reading one to its end first could leave the program
  // stuck writing to the other.
  pollfd ends[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
  char chunk[4096];
  while (ends[0].fd >= 0 || ends[1].fd >= 0) {
    if (::poll(ends, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // poll ignores negative descriptors, so a finished pipe is marked with -1 here while the
      // member keeps the real descriptor for the destructor to close.
      if (ends[i].fd < 0 || ends[i].revents == 0) continue;
      const ssize_t n = ::read(ends[i].fd, chunk, sizeof chunk);
      if (n <= 0)
        ends[i].fd = -1;
      else
        m_said[i].append(chunk, static_cast<std::size_t>(n));
    }
  }
  int raw = -1;
  if (m_pid > 0) ::waitpid(m_pid, &raw, 0);
  // Forgetting the pid keeps the destructor from signalling a process id that has been reaped and
  // may be in use again. A further call returns -1.
  m_pid = -1;
  return raw;
}

}  // namespace test_support
