#include "platform/scene/scheduler.hpp"

#include "platform/core/assert.hpp"

namespace bw {
namespace {
// Waits are compared with a little slack so that 120 frames of 1/60 s end a 2 s wait.
constexpr double wake_slack = 1e-7;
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
  slots_[slot].promise = promise;
  return slot;
}

void Scheduler::release(std::uint32_t slot) {
  if (slot == 0) return;
  BW_ASSERT(slot < slots_.size() && slots_[slot].promise != nullptr, "releasing a slot not in use");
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

void Scheduler::wait_until(std::uint32_t slot, double wake_time, bool real_time) {
  BW_ASSERT(slot != 0 && slot < slots_.size() && slots_[slot].promise != nullptr, "a waiting sequence without a slot");
  Entry e{wake_time, order_++, slot, slots_[slot].generation};
  (real_time ? real_ : scaled_).push(e);
}

void Scheduler::wait_physics_step(std::uint32_t slot) {
  BW_ASSERT(slot != 0 && slot < slots_.size() && slots_[slot].promise != nullptr, "a waiting sequence without a slot");
  physics_.push_back(Entry{0.0, order_++, slot, slots_[slot].generation});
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

void Scheduler::drain(Heap& heap, double now, std::uint64_t barrier) {
  std::vector<Entry> deferred;
  while (!heap.empty() && heap.top().wake <= now + wake_slack) {
    Entry e = heap.top();
    heap.pop();
    if (e.order >= barrier)
      deferred.push_back(e);
    else
      resume(e);
  }
  for (const Entry& e : deferred) heap.push(e);
}

void Scheduler::resume_due(double scaled, double real) {
  scaled_now = scaled;
  real_now = real;
  const std::uint64_t barrier = order_;
  drain(scaled_, scaled, barrier);
  drain(real_, real, barrier);
}

void Scheduler::resume_physics_waiters() {
  std::vector<Entry> due;
  due.swap(physics_);
  for (const Entry& e : due) resume(e);
}

}  // namespace bw
