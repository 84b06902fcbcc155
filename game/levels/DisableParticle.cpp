/*
 * The wait is started from start() and not from on_enable(), so switching the object on again
 * schedules no second switch-off.
 */
#include "game/levels/DisableParticle.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void DisableParticle::start() { start_sequence(off()); }

bw::Sequence DisableParticle::off() {
  co_await bw::wait(4);
  object()->set_active(false);
}

void DisableParticle::describe(bw::TypeBuilder<DisableParticle>&) {}

BW_REGISTER_TYPE(DisableParticle);

}  // namespace brightwood
