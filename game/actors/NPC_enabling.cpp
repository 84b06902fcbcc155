#include "game/actors/NPC_enabling.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void NPC_enabling::on_disable() {
  // Only the object going away counts, not the scene being torn down around it.
  if (!object()->active_in_hierarchy() && !object()->destroy_pending()) kit::set_active(npc_char, true);
}

void NPC_enabling::describe(bw::TypeBuilder<NPC_enabling>& t) {
  t.field<&NPC_enabling::npc_char>("npc_char", "the person switched on");
}

BW_REGISTER_TYPE(NPC_enabling);

}  // namespace brightwood
