#pragma once
#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/scene/sequence.hpp"

namespace bw {

class Behaviour;

// Parks waiting sequences: timers in time-ordered queues (scaled and real), next-physics-step
// waits in a list. A sleeping sequence costs nothing per frame. Entries name a slot and its
// generation, so a sequence destroyed while waiting is skipped, never resumed.
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  std::uint32_t allocate(Sequence::promise_type* promise);
  void release(std::uint32_t slot);
  Sequence::promise_type* promise(std::uint32_t slot) const;
  std::coroutine_handle<> handle(std::uint32_t slot) const;

  // Top-level sequences of one behaviour, linked through their slots: `head` is the behaviour's
  // own field, 0 when it has none.
  void link(std::uint32_t& head, std::uint32_t slot);
  void unlink(std::uint32_t& head, std::uint32_t slot);
  std::uint32_t next_linked(std::uint32_t slot) const { return slots_[slot].next; }
  // Clears one slot's links when its owner lets go of the whole list; returns the next.
  std::uint32_t detach(std::uint32_t slot) {
    const std::uint32_t next = slots_[slot].next;
    slots_[slot].next = slots_[slot].prev = 0;
    return next;
  }

  // Runs a sequence step. A sequence stopped while it runs (it deactivated its own object, say)
  // is destroyed once the step returns, never from inside itself.
  void run_step(std::coroutine_handle<> h, Sequence::promise_type* top);
  // True when `top` is running now; it will be destroyed when its step returns.
  bool defer_destroy(Sequence::promise_type* top);
  void mark_finished(Sequence::promise_type* top);

  // A wake time that is not a number counts as now: such a wait ends in the next frame.
  void wait_until(std::uint32_t slot, double wake_time, bool real_time);
  void wait_physics_step(std::uint32_t slot);

  // Resumes every sequence whose wait is due, in order of wake time (ties in the order they
  // started waiting), except those that started waiting during this same call (they resume at
  // the earliest in the next frame).
  void resume_due(double scaled_now, double real_now);
  void resume_physics_waiters();
  std::size_t waiting() const { return scaled_.size() + real_.size() + physics_.size(); }

  double scaled_now = 0.0;
  double real_now = 0.0;

 private:
  struct Slot {
    Sequence::promise_type* promise = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t next = 0, prev = 0;  // the owner's list of top-level sequences
  };
  struct Entry {
    double wake;
    std::uint64_t order;  // ties resume in the order they started waiting
    std::uint32_t slot;
    std::uint32_t generation;
  };
  // Timers due before `horizon` sit near at hand, the rest in a heap that is touched only as
  // the horizon passes them. Near ones that arrive in order (repeated waits of one length, a
  // next_frame() loop) queue in a sorted run; others go to a small heap. A frame's resumes then
  // cost little however many sequences sleep for long.
  class Timers {
   public:
    void push(const Entry& e);
    // Moves every entry due by `now` to the end of `out`, earliest first.
    void take_due(double now, std::vector<Entry>& out);
    std::size_t size() const { return run_.size() - run_head_ + near_.size() + far_.size(); }

   private:
    void push_near(const Entry& e);
    std::vector<Entry> run_;  // sorted; entries before run_head_ are taken
    std::size_t run_head_ = 0;
    std::vector<Entry> near_, far_;
    double horizon_ = 0.0;
  };
  void resume(const Entry& e);

  struct Running {
    Sequence::promise_type* top;
    bool cancelled = false;
    bool finished = false;
  };
  std::vector<Running> running_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  Timers scaled_;
  Timers real_;
  std::vector<Entry> physics_;
  std::vector<Entry> spare_;  // the buffer of the last batch resumed, kept for the next
  std::uint64_t order_ = 0;
};

}  // namespace bw
