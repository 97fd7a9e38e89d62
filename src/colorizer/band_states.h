#pragma once
// The progress of each band of rows through a pipeline of threads, for the JPEG pipelines.

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <exception>
#include <mutex>
#include <vector>

namespace colorizer {

// How far each band of rows has come. A failure anywhere marks every band failed, so no stage
// waits for ever. A stage may spin a while before it sleeps, where the band is mostly that
// close and a processor is there to spin on: a sleeper costs the stage that wakes it a system
// call and its own thread a trip through the scheduler.
class BandStates {
 public:
  // Pipelines number their stages from 1 up.
  static constexpr int kFailed = -1;
  static constexpr int kWaiting = 0;

  BandStates(int bands, int initial) : m_bands(static_cast<std::size_t>(bands)) {
    for (Band& band : m_bands) band.state.store(initial, std::memory_order_relaxed);
  }

  // Once failed a band stays so.
  void Set(int band, int state) {
    Band& slot = m_bands[static_cast<std::size_t>(band)];
    int now = slot.state.load(std::memory_order_relaxed);
    while (now != kFailed && !slot.state.compare_exchange_weak(now, state, std::memory_order_seq_cst)) {
    }
    // Only a sleeper that this state lets go is woken.
    const unsigned letGo = state == kFailed ? ~0u : (2u << state) - 1;
    if ((slot.awaited.load(std::memory_order_seq_cst) & letGo) != 0) Wake(slot.state);
  }
  void Fail() {
    for (int band = 0; band < static_cast<int>(m_bands.size()); ++band) Set(band, kFailed);
  }
  // Whether the band has come this far (or failed), without waiting.
  bool Reached(int band, int state) const {
    const int now = m_bands[static_cast<std::size_t>(band)].state.load(std::memory_order_acquire);
    return now == kFailed || now >= state;
  }
  // False when a stage failed first. `spins` pauses (some 20 ns each) come before sleeping.
  bool WaitFor(int band, int state, int spins = 0) {
    Band& slot = m_bands[static_cast<std::size_t>(band)];
    const auto reached = [&](int now) { return now == kFailed || now >= state; };
    int now = slot.state.load(std::memory_order_acquire);
    for (int spin = 0; spin < spins && !reached(now); ++spin) {
      Pause();
      now = slot.state.load(std::memory_order_acquire);
    }
    if (!reached(now)) {
      // Told before the last look, so that a Set after it sees the sleeper; left told, which
      // costs a later Set a wake-up call at most.
      slot.awaited.fetch_or(1u << state, std::memory_order_seq_cst);
      for (now = slot.state.load(std::memory_order_seq_cst); !reached(now);
           now = slot.state.load(std::memory_order_seq_cst))
        Sleep(slot.state, now);
    }
    return now != kFailed;
  }

 private:
  struct Band {
    std::atomic<int> state;
    std::atomic<unsigned> awaited{0};  // bit s: someone slept waiting for state s
  };

  static void Pause() {
#if defined(__x86_64__)
    __builtin_ia32_pause();
#endif
  }
  // Until `state` is no longer `seen` (or a spurious wake-up).
  static void Sleep(std::atomic<int>& state, int seen) {
    ::syscall(SYS_futex, reinterpret_cast<int*>(&state), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
  }
  static void Wake(std::atomic<int>& state) {
    ::syscall(SYS_futex, reinterpret_cast<int*>(&state), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  }

  std::vector<Band> m_bands;
};

// Runs the stages' bodies, keeping the first failure of any to be raised once all are joined;
// a failure marks every band failed, so that the other stages stop.
class StageGuard {
 public:
  explicit StageGuard(BandStates& states) : m_states(states) {}

  template <class Body>
  void Run(Body&& body) {
    try {
      body();
    } catch (...) {
      {
        std::lock_guard lock(m_mutex);
        if (!m_failure) m_failure = std::current_exception();
      }
      m_states.Fail();
    }
  }
  void RaiseFirst() const {
    if (m_failure) std::rethrow_exception(m_failure);
  }

 private:
  BandStates& m_states;
  std::mutex m_mutex;
  std::exception_ptr m_failure;
};

}  // namespace colorizer
