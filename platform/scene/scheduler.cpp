#include "platform/scene/scheduler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/assert.hpp"

namespace bw {
namespace {
// Waits are compared with a little slack so that 120 frames of 1/60 s end a 2 s wait.
constexpr double wake_slack = 1e-7;
// How far ahead of now the near heap reaches. Most waits are shorter and go straight to it.
constexpr double near_span = 1.0;

struct Later {
  template <typename E>
  bool operator()(const E& a, const E& b) const {
    return a.wake != b.wake ? a.wake > b.wake : a.order > b.order;
  }
};
}  // namespace

Scheduler::Scheduler() : slots_(1) {}
Scheduler::~Scheduler() = default;

std::uint32_t Scheduler::allocate(Sequence::promise_type* promise) {
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.promise = promise;
  s.next = s.prev = 0;
  return slot;
}

void Scheduler::release(std::uint32_t slot) {
  if (slot == 0) return;
  BW_ASSERT(slot < slots_.size() && slots_[slot].promise != nullptr, "releasing a slot not in use");
  BW_ASSERT(slots_[slot].prev == 0, "releasing a slot still linked to its owner");
  slots_[slot].promise = nullptr;
  ++slots_[slot].generation;
  free_.push_back(slot);
}

Sequence::promise_type* Scheduler::promise(std::uint32_t slot) const {
  BW_ASSERT(slot < slots_.size(), "a slot the scheduler never handed out");
  return slots_[slot].promise;
}

std::coroutine_handle<> Scheduler::handle(std::uint32_t slot) const {
  BW_ASSERT(slot < slots_.size(), "a slot the scheduler never handed out");
  auto* p = slots_[slot].promise;
  return p ? Sequence::Handle::from_promise(*p) : std::coroutine_handle<>();
}

// The list is circular backwards: the head's `prev` is the tail, so a linked slot's `prev` is
// never 0 and appending keeps the order sequences started in.
void Scheduler::link(std::uint32_t& head, std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.next = 0;
  if (head == 0) {
    s.prev = slot;
    head = slot;
    return;
  }
  const std::uint32_t tail = slots_[head].prev;
  slots_[tail].next = slot;
  s.prev = tail;
  slots_[head].prev = slot;
}

void Scheduler::unlink(std::uint32_t& head, std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (s.prev == 0) return;  // not linked: its owner already let go of every sequence
  if (slot == head) {
    head = s.next;
    if (head != 0) slots_[head].prev = s.prev;
  } else {
    slots_[s.prev].next = s.next;
    if (s.next != 0)
      slots_[s.next].prev = s.prev;
    else
      slots_[head].prev = s.prev;
  }
  s.next = s.prev = 0;
}

void Scheduler::wait_until(std::uint32_t slot, double wake_time, bool real_time) {
  BW_ASSERT(slot != 0 && slot < slots_.size() && slots_[slot].promise != nullptr, "a waiting sequence without a slot");
  // Not a number would break the queue's order; waiting no time is the harmless reading.
  if (std::isnan(wake_time)) wake_time = real_time ? real_now : scaled_now;
  (real_time ? real_ : scaled_).push(Entry{wake_time, order_++, slot, slots_[slot].generation});
}

void Scheduler::wait_physics_step(std::uint32_t slot) {
  BW_ASSERT(slot != 0 && slot < slots_.size() && slots_[slot].promise != nullptr, "a waiting sequence without a slot");
  physics_.push_back(Entry{0.0, order_++, slot, slots_[slot].generation});
}

void Scheduler::Timers::push(const Entry& e) {
  if (e.wake < horizon_) {
    push_near(e);
    return;
  }
  far_.push_back(e);
  std::push_heap(far_.begin(), far_.end(), Later{});
}

void Scheduler::Timers::push_near(const Entry& e) {
  if (run_head_ == run_.size() || !Later{}(run_.back(), e)) {
    run_.push_back(e);
    return;
  }
  near_.push_back(e);
  std::push_heap(near_.begin(), near_.end(), Later{});
}

void Scheduler::Timers::take_due(double now, std::vector<Entry>& out) {
  const double limit = now + wake_slack;
  if (limit >= horizon_) {
    // Every entry due before the horizon must be near.
    horizon_ = limit + near_span;
    while (!far_.empty() && far_.front().wake < horizon_) {
      std::pop_heap(far_.begin(), far_.end(), Later{});
      push_near(far_.back());
      far_.pop_back();
    }
  }
  for (;;) {
    const bool in_run = run_head_ < run_.size();
    const bool in_heap = !near_.empty();
    if (in_run && (!in_heap || Later{}(near_.front(), run_[run_head_]))) {
      if (run_[run_head_].wake > limit) break;
      out.push_back(run_[run_head_++]);
    } else if (in_heap) {
      if (near_.front().wake > limit) break;
      std::pop_heap(near_.begin(), near_.end(), Later{});
      out.push_back(near_.back());
      near_.pop_back();
    } else {
      break;
    }
  }
  if (run_head_ == run_.size()) {
    run_.clear();
    run_head_ = 0;
  } else if (run_head_ > 1024 && run_head_ * 2 > run_.size()) {
    run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(run_head_));
    run_head_ = 0;
  }
}

void Scheduler::resume(const Entry& e) {
  const Slot& s = slots_[e.slot];
  if (s.generation != e.generation || s.promise == nullptr) return;  // stopped while waiting
  run_step(Sequence::Handle::from_promise(*s.promise), s.promise->top);
}

void Scheduler::run_step(std::coroutine_handle<> h, Sequence::promise_type* top) {
  running_.push_back(Running{top});
  const std::size_t at = running_.size() - 1;
  h.resume();
  const Running r = running_[at];
  running_.resize(at);
  if (r.cancelled && !r.finished) Sequence::Handle::from_promise(*r.top).destroy();
}

bool Scheduler::defer_destroy(Sequence::promise_type* top) {
  bool found = false;
  for (Running& r : running_)
    if (r.top == top && !r.finished) {
      r.cancelled = true;
      found = true;
    }
  return found;
}

void Scheduler::mark_finished(Sequence::promise_type* top) {
  for (Running& r : running_)
    if (r.top == top) r.finished = true;
}

void Scheduler::resume_due(double scaled, double real) {
  scaled_now = scaled;
  real_now = real;
  // Everything due is taken out first, so a wait started by one of these resumes waits for the
  // next frame. Entries of sequences stopped meanwhile fail their generation check.
  std::vector<Entry> due;
  due.swap(spare_);
  scaled_.take_due(scaled, due);
  real_.take_due(real, due);
  for (const Entry& e : due) resume(e);
  due.clear();
  spare_.swap(due);
}

void Scheduler::resume_physics_waiters() {
  if (physics_.empty()) return;
  std::vector<Entry> due;
  due.swap(physics_);
  physics_.swap(spare_);  // new waits go into the spare buffer
  for (const Entry& e : due) resume(e);
  due.clear();
  if (due.capacity() > spare_.capacity()) spare_.swap(due);
}

}  // namespace bw
