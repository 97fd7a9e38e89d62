#include "exit_cleanup.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

namespace tinctoria_cli {
namespace {

namespace fs = std::filesystem;

// In the child: where it lists what it makes, each entry '+' or '-', the path and a NUL.
int g_listFd = -1;

void Tell(char change, const fs::path& path) {
  if (g_listFd < 0) return;
  const std::string entry = change + path.string() + '\0';
  for (std::size_t done = 0; done < entry.size();) {
    const ssize_t n = ::write(g_listFd, entry.data() + done, entry.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void Remove(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (fs::is_directory(status))
    fs::remove_all(path, ec);
  else if (fs::is_regular_file(status) && fs::file_size(path, ec) == 0 && !ec)
    fs::remove(path, ec);
}

// Reads the child's list until it closes it by ending, passing on every signal meanwhile;
// `received` is the last signal passed on, 0 for none.
std::set<fs::path> AwaitChild(pid_t child, int list, int signals, int& received) {
  std::set<fs::path> listed;
  std::string pending;
  pollfd ends[2] = {{list, POLLIN, 0}, {signals, POLLIN, 0}};
  for (;;) {
    if (::poll(ends, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ends[1].revents & POLLIN) {
      signalfd_siginfo info{};
      if (::read(signals, &info, sizeof info) == sizeof info && info.ssi_signo != SIGCHLD) {
        received = static_cast<int>(info.ssi_signo);
        ::kill(child, received);
      }
    }
    if (ends[0].revents == 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(list, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\0')) != std::string::npos; pending.erase(0, end + 1)) {
      const fs::path path = pending.substr(1, end - 1);
      if (pending[0] == '+')
        listed.insert(path);
      else
        listed.erase(path);
    }
  }
  return listed;
}

// Forks, and returns true in the child and when no child can be made. The parent waits for the
// child and removes what it listed; a child ended by a signal, or told to end by one, ends the
// parent by the same signal, else the parent returns false with the status to exit with.
bool ForkWatched(int& status) {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGCHLD}) sigaddset(&signals, signal);
  int list[2];
  sigset_t previous;
  if (::pipe2(list, O_CLOEXEC) != 0) return true;
  // What is buffered is written once, by the child, not again by the parent.
  std::fflush(nullptr);
  pthread_sigmask(SIG_BLOCK, &signals, &previous);
  const pid_t child = ::fork();
  if (child <= 0) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(list[0]);
    if (child == 0) g_listFd = list[1];
    return true;
  }
  ::close(list[1]);
  const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);
  int received = 0;
  for (const fs::path& path : AwaitChild(child, list[0], signalFd, received)) Remove(path);
  ::close(list[0]);
  int raw = 0;
  while (::waitpid(child, &raw, 0) < 0 && errno == EINTR) {
  }
  // A child that finished before the signal reached it still leaves a run that was told to end.
  if (WIFSIGNALED(raw) || received != 0) {
    const int signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : received;
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    status = 128 + signal;  // a signal whose default is not to end the process
  } else {
    status = WEXITSTATUS(raw);
  }
  return false;
}

// Set while work that forks at its first listing has listed nothing yet.
bool g_forkAtFirstListing = false;

}  // namespace

int RunCleaningUp(const std::function<int()>& work) {
  int status = 0;
  return ForkWatched(status) ? work() : status;
}

int RunCleaningUpOnceListed(const std::function<int()>& work) {
  g_forkAtFirstListing = true;
  const int status = work();
  g_forkAtFirstListing = false;
  return status;
}

void RemoveAtExit(const fs::path& path) {
  if (g_forkAtFirstListing) {
    g_forkAtFirstListing = false;
    // The parent has done its part of the work: what is left of its stack is the child's.
    if (int status = 0; !ForkWatched(status)) std::_Exit(status);
  }
  Tell('+', path);
}

void ForgetAtExit(const fs::path& path) { Tell('-', path); }

}  // namespace tinctoria_cli
