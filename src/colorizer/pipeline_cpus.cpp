#include "colorizer/pipeline_cpus.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <thread>

namespace colorizer {
namespace {

// The tasks running on the whole machine at this moment, the caller among them (the fourth
// field of /proc/loadavg, "running/total"); -1 when it cannot be read.
int RunningTasks() {
  const int file = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
  if (file < 0) return -1;
  char text[128];
  const ssize_t size = ::read(file, text, sizeof text - 1);
  ::close(file);
  if (size <= 0) return -1;
  const char* end = text + size;
  const char* field = text;
  for (int spaces = 0; spaces < 3 && field != end; ++field)
    if (*field == ' ') ++spaces;
  int running = -1;
  const auto [stop, error] = std::from_chars(field, end, running);
  return error == std::errc() && stop != end && *stop == '/' ? running : -1;
}

}  // namespace

int AllowedCpus() {
  cpu_set_t set;
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // More processors than a cpu_set_t holds: the process may run on any of them, as far as
  // anything says.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int FreeCpus() {
  const int allowed = AllowedCpus();
  const int running = RunningTasks();
  if (running < 1) return allowed;
  const long online = std::max(static_cast<long>(allowed), ::sysconf(_SC_NPROCESSORS_ONLN));
  const long othersHere = (running - 1L) * allowed / online;
  return static_cast<int>(std::max(0L, allowed - othersHere));
}

}  // namespace colorizer
