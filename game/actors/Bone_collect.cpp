/*
 * Answers the player's contact with a chime and starts a sequence that deactivates the whole
 * object a second later; contacts by anything else are ignored.
 */
#include "game/actors/Bone_collect.hpp"

#include "game/actors/actor_util.hpp"
#include "game/audio/WorldSounds.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Bone_collect::on_trigger_enter(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  WorldSounds::play_at(*object(), "item_chime", 0.8f);
  start_sequence(vanish());
}

bw::Sequence Bone_collect::vanish() {
  co_await bw::wait(1);
  object()->set_active(false);
}

void Bone_collect::describe(bw::TypeBuilder<Bone_collect>&) {}

BW_REGISTER_TYPE(Bone_collect);

}  // namespace brightwood
