#include "game/actors/NPCMiniMap.hpp"

#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void NPCMiniMap::start() { facing_ = object()->rotation(); }

void NPCMiniMap::late_update() {
  const bw::Object* npc = npc_char.get();
  if (npc == nullptr) return;
  const bw::Vec3 p = npc->position();
  object()->set_position(bw::Vec3(p.x, check ? p.y : object()->position().y, p.z));
  // A marker or map view carried by the person keeps north up while the person turns.
  object()->set_rotation(facing_);
}

void NPCMiniMap::describe(bw::TypeBuilder<NPCMiniMap>& t) {
  t.field<&NPCMiniMap::npc_char>("npc_char", "the person the marker follows");
  t.field<&NPCMiniMap::check>("check", "follow the person's height too");
}

BW_REGISTER_TYPE(NPCMiniMap);

}  // namespace brightwood
