/*
 * Starting launches a sequence that waits, then has the world destroy the object; being disabled
 * takes the same exit early, but only if the object is no longer active in the hierarchy.
 */
#include "platform/scene/lifetime.hpp"

#include "platform/scene/world.hpp"

namespace bw {

void Lifetime::start() { start_sequence(expire()); }

void Lifetime::on_disable() {
  if (!object()->active_in_hierarchy()) world()->destroy(object());
}

Sequence Lifetime::expire() {
  if (real_time)
    co_await wait_real(seconds);
  else
    co_await wait(seconds);
  world()->destroy(object());
}

void Lifetime::describe(TypeBuilder<Lifetime>& t) {
  t.field<&Lifetime::seconds>("seconds", "how long the object lives after it starts")
      .field<&Lifetime::real_time>("real_time", "count real seconds, not game time");
}

}  // namespace bw
