#pragma once
#include <coroutine>
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/scene/sequence.hpp"

namespace bw {

class Behaviour;

// Parks waiting sequences: timers in time-ordered heaps (scaled and real), next-frame and
// next-physics-step waits in lists. A sleeping sequence costs nothing per frame. Entries name a
// slot and its generation, so a sequence destroyed while waiting is skipped, never resumed.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();

  std::uint32_t allocate(Sequence::promise_type* promise);
  void release(std::uint32_t slot);
  Sequence::promise_type* promise(std::uint32_t slot) const;
  std::coroutine_handle<> handle(std::uint32_t slot) const;

  // Runs a sequence step. A sequence stopped while it runs (it deactivated its own object, say)
  // is destroyed once the step returns, never from inside itself.
  void run_step(std::coroutine_handle<> h, Sequence::promise_type* top);
  // True when `top` is running now; it will be destroyed when its step returns.
  bool defer_destroy(Sequence::promise_type* top);
  void mark_finished(Sequence::promise_type* top);

  void wait_until(std::uint32_t slot, double wake_time, bool real_time);
  void wait_physics_step(std::uint32_t slot);

  // Resumes every sequence whose wait is due, except those that started waiting during this
  // same call (they resume at the earliest in the next frame).
  void resume_due(double scaled_now, double real_now);
  void resume_physics_waiters();
  std::size_t waiting() const { return scaled_.size() + real_.size() + physics_.size(); }

  double scaled_now = 0.0;
  double real_now = 0.0;

 private:
  struct Slot {
    Sequence::promise_type* promise = nullptr;
    std::uint32_t generation = 1;
  };
  struct Entry {
    double wake;
    std::uint64_t order;  // ties resume in the order they started waiting
    std::uint32_t slot;
    std::uint32_t generation;
    bool operator>(const Entry& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
  };
  using Heap = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;
  void resume(const Entry& e);
  void drain(Heap& heap, double now, std::uint64_t barrier);

  struct Running {
    Sequence::promise_type* top;
    bool cancelled = false;
    bool finished = false;
  };
  std::vector<Running> running_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  Heap scaled_;
  Heap real_;
  std::vector<Entry> physics_;
  std::uint64_t order_ = 0;
};

}  // namespace bw
