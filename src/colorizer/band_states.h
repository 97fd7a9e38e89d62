#pragma once
// The progress of each band of rows through a pipeline of threads, for the JPEG pipelines.

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <vector>

namespace colorizer {

// How far each band of rows has come. A failure anywhere marks every band failed, so no stage
// waits for ever.
class BandStates {
 public:
  // Pipelines number their stages from 1 up.
  static constexpr int kFailed = -1;
  static constexpr int kWaiting = 0;

  BandStates(int bands, int initial) : m_states(static_cast<std::size_t>(bands)) {
    for (std::atomic<int>& state : m_states) state.store(initial, std::memory_order_relaxed);
  }

  // Once failed a band stays so.
  void Set(int band, int state) {
    std::atomic<int>& slot = m_states[static_cast<std::size_t>(band)];
    int now = slot.load(std::memory_order_relaxed);
    while (now != kFailed && !slot.compare_exchange_weak(now, state, std::memory_order_release)) {
    }
    slot.notify_all();
  }
  void Fail() {
    for (int band = 0; band < static_cast<int>(m_states.size()); ++band) Set(band, kFailed);
  }
  // False when a stage failed first.
  bool WaitFor(int band, int state) const {
    const std::atomic<int>& slot = m_states[static_cast<std::size_t>(band)];
    int now = slot.load(std::memory_order_acquire);
    while (now != kFailed && now < state) {
      slot.wait(now, std::memory_order_acquire);
      now = slot.load(std::memory_order_acquire);
    }
    return now != kFailed;
  }

 private:
  std::vector<std::atomic<int>> m_states;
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
