#pragma once
// Narrows the calling thread, and so the threads it starts, to the first processors it may use.

#include <sched.h>

namespace colorizer_fixtures {

class OnlyProcessors {
 public:
  explicit OnlyProcessors(int count) {
    if (::sched_getaffinity(0, sizeof m_saved, &m_saved) != 0 || CPU_COUNT(&m_saved) < count) return;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (int cpu = 0, taken = 0; taken < count; ++cpu)
      if (CPU_ISSET(cpu, &m_saved)) CPU_SET(cpu, &narrowed), ++taken;
    m_narrowed = ::sched_setaffinity(0, sizeof narrowed, &narrowed) == 0;
  }
  ~OnlyProcessors() {
    if (m_narrowed) ::sched_setaffinity(0, sizeof m_saved, &m_saved);
  }
  OnlyProcessors(const OnlyProcessors&) = delete;
  OnlyProcessors& operator=(const OnlyProcessors&) = delete;

  // False when the thread may not use that many.
  bool Narrowed() const { return m_narrowed; }

 private:
  cpu_set_t m_saved;
  bool m_narrowed = false;
};

}  // namespace colorizer_fixtures
