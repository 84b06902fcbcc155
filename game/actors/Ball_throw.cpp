/*
 * Waits 1.8 seconds after each enable, then switches on the object's Change_parent and, after it,
 * its SplineMover; either component may be absent and is then skipped.
 */
#include "game/actors/Ball_throw.hpp"

#include "game/actors/Change_parent.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Ball_throw::on_enable() { start_sequence(release()); }

bw::Sequence Ball_throw::release() {
  co_await bw::wait(1.8);
  if (auto* c = object()->get<Change_parent>()) c->set_enabled(true);
  if (auto* m = object()->get<bw::SplineMover>()) m->set_enabled(true);
}

void Ball_throw::describe(bw::TypeBuilder<Ball_throw>&) {}

BW_REGISTER_TYPE(Ball_throw);

}  // namespace brightwood
