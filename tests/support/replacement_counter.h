#pragma once
// Counts how often files of one folder are replaced the way ReplaceFileAtomically replaces them,
// through a fresh sibling temporary ".<name>.tinctoria-<pid>.XXXXXX", for tests that must tell one rewrite of a
// file from many. (The temporaries are counted as they are created: their names differ, so no
// two of their events are ever merged, as events of renames onto one name can be.)

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace test_support {

class ReplacementCounter {
 public:
  explicit ReplacementCounter(const std::filesystem::path& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd < 0 || ::inotify_add_watch(m_fd, folder.c_str(), IN_CREATE) < 0)
      throw std::runtime_error("cannot watch " + folder.string());
  }
  ~ReplacementCounter() { ::close(m_fd); }
  ReplacementCounter(const ReplacementCounter&) = delete;
  ReplacementCounter& operator=(const ReplacementCounter&) = delete;

  // The replacements of `name` begun since the counter was made.
  int Count(const std::string& name) {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string created = event->len > 0 ? event->name : "";
        const std::size_t mark = created.rfind(".tinctoria-");
        if (!created.empty() && created.front() == '.' && mark != std::string::npos && mark > 1)
          ++m_counts[created.substr(1, mark - 1)];
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return m_counts[name];
  }

 private:
  int m_fd;
  std::map<std::string, int> m_counts;
};

}  // namespace test_support
