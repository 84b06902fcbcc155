/*
 * Moves control between coroutine frames and the scheduler. Awaiting a child gives it the parent's
 * owner and a scheduler slot of its own, then jumps straight into it; finishing jumps back to the
 * parent, or frees the frame when there is none. Waits only register the promise's slot with the
 * scheduler, which resumes it later.
 */
#include "platform/scene/sequence.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/behaviour.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/world.hpp"

namespace bw {

Sequence::promise_type::promise_type() = default;

Sequence::promise_type::~promise_type() {
  if (slot != 0 && owner != nullptr)
    if (World* w = owner->world()) w->scheduler().release(slot);
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) return p.continuation;  // the parent destroys this frame when it resumes
  // A top-level sequence frees itself; nothing touches the handle after this.
  if (p.owner != nullptr) {
    p.owner->sequence_finished(p.slot);
    // Both calls read the promise, so they must come before destroy() ends its life.
    if (World* w = p.owner->world()) w->scheduler().mark_finished(&p);
  }
  h.destroy();
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
  try {
    // Rethrown only to recover its type. Once logged, the coroutine goes on to final suspension,
    // so an awaiting parent continues as if the child had returned.
    throw;
  } catch (const std::exception& e) {
    log_error("sequence on '", owner && owner->object() ? owner->object()->path() : std::string("?"), "' threw: ", e.what());
  } catch (...) {
    log_error("sequence threw a non-standard exception");
  }
}

std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  auto& c = child.promise();
  c.owner = parent.promise().owner;
  c.continuation = parent;
  c.top = parent.promise().top;
  if (World* w = c.owner ? c.owner->world() : nullptr) c.slot = w->scheduler().allocate(&c);
  return child;
}

namespace {
Scheduler* scheduler_of(Sequence::Handle h) {
  Behaviour* owner = h.promise().owner;
  World* w = owner ? owner->world() : nullptr;
  return w ? &w->scheduler() : nullptr;
}
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
  Scheduler* s = scheduler_of(h);
  if (s == nullptr) return;
  // With scaled_now at 10.0, wait(2) is due at 12.0 on the scaled clock.
  const double now = real_time ? s->real_now : s->scaled_now;
  s->wait_until(h.promise().slot, now + seconds, real_time);
}

void WaitPhysicsStep::await_suspend(Sequence::Handle h) const {
  if (Scheduler* s = scheduler_of(h)) s->wait_physics_step(h.promise().slot);
}

}  // namespace bw
