/*
 * Starts a wait at each activation and has the world destroy the object when it ends.
 */
#include "game/levels/DestroyMe.hpp"

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void DestroyMe::on_enable() { start_sequence(destroy_later()); }

bw::Sequence DestroyMe::destroy_later() {
  // duration is read as the wait begins; changing it later leaves that wait alone.
  co_await bw::wait(duration);
  world()->destroy(object());
}

void DestroyMe::describe(bw::TypeBuilder<DestroyMe>& t) {
  t.field<&DestroyMe::duration>("duration", "seconds after each activation until the object is destroyed");
}

BW_REGISTER_TYPE(DestroyMe);

}  // namespace brightwood
