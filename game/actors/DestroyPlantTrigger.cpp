/*
 * Plays a smash sound at each touch and switches the object's box collider off two seconds later.
 */
#include "game/actors/DestroyPlantTrigger.hpp"

#include "game/actors/actor_util.hpp"
#include "game/audio/WorldSounds.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void DestroyPlantTrigger::on_trigger_enter(const bw::Contact&) {
  WorldSounds::play_at(*object(), "smash", 0.7f);
  // A second touch during the wait sounds again and starts its own sequence, which repeats the
  // same switch-off.
  start_sequence(colliderOff());
}

bw::Sequence DestroyPlantTrigger::colliderOff() {
  co_await bw::wait(2);
  actors::switch_collider<bw::BoxCollider>(object(), false);
}

void DestroyPlantTrigger::describe(bw::TypeBuilder<DestroyPlantTrigger>&) {}

BW_REGISTER_TYPE(DestroyPlantTrigger);

}  // namespace brightwood
