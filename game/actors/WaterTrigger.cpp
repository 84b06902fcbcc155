#include "game/actors/WaterTrigger.hpp"

#include "game/actors/actor_util.hpp"
#include "game/audio/WorldSounds.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void WaterTrigger::on_trigger_enter(const bw::Contact& c) {
  // The bath runs once: stepping back in after it would drop the controls it gave back.
  if (used_ || !kit::is_player(c)) return;
  used_ = true;
  if (auto* mesh = object()->get<bw::MeshRenderer>()) mesh->set_enabled(false);
  if (Gameplay_Script_Handler* g = controller(*this, "thirdPersonControl")) kit::set_active(g->thirdPersonControl, false);
  kit::set_active(SprayWater, true);
  WorldSounds::play_at(*object(), "splash");
}

void WaterTrigger::describe(bw::TypeBuilder<WaterTrigger>& t) {
  t.field<&WaterTrigger::SprayWater>("SprayWater", "the water spray");
}

BW_REGISTER_TYPE(WaterTrigger);

}  // namespace brightwood
