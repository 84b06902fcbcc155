/*
 * Counts the player's trigger and collision contacts together, plays a smash for each and passes
 * the new total, Destroy_point and the object's name to the gameplay controller, until the limit
 * is reached.
 */
#include "game/actors/Collison_count.hpp"

#include "game/actors/actor_util.hpp"
#include "game/audio/WorldSounds.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Collison_count::on_trigger_enter(const bw::Contact& c) { hit(c); }
void Collison_count::on_collision_enter(const bw::Contact& c) { hit(c); }

void Collison_count::hit(const bw::Contact& c) {
  if (!kit::is_player(c) || isDestroyed) return;
  Count += 1;
  WorldSounds::play_at(*object(), "smash", 0.8f);
  NameofObj = object()->name();
  if (Gameplay_Script_Handler* g = controller(*this, "Show_Total_collisions"))
    g->Show_Total_collisions(Count, Destroy_point, NameofObj);
  // Tested after the hit is reported: with a limit of 3 the third hit still shows and the fourth
  // is ignored.
  isDestroyed = Count >= max_collisons;
}

void Collison_count::describe(bw::TypeBuilder<Collison_count>& t) {
  t.field<&Collison_count::Count>("Count", "hits so far");
  t.field<&Collison_count::Destroy_point>("Destroy_point", "points each hit adds");
  t.field<&Collison_count::max_collisons>("max_collisons", "hits counted before it is destroyed");
}

BW_REGISTER_TYPE(Collison_count);

}  // namespace brightwood
