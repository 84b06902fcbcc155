/*
 * Fails the level when an object tagged "Opponent" enters the trigger: the buttons are hidden, the
 * box collider is switched off, the Cat animator stops, and the failure dialogue follows after two
 * seconds.
 */
#include "game/actors/Cat_Escaped.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Cat_Escaped::on_trigger_enter(const bw::Contact& c) {
  if (c.object == nullptr || !c.compare_tag("Opponent")) return;
  start_sequence(escaped());
  actors::switch_collider<bw::BoxCollider>(object(), false);
  if (bw::Animator* a = Cat.get()) a->set_enabled(false);
}

bw::Sequence Cat_Escaped::escaped() {
  if (Gameplay_Script_Handler* g = controller(*this, "hide_all_game_play_buttons")) g->hide_all_game_play_buttons();
  actors::switch_collider<bw::BoxCollider>(object(), false);
  co_await bw::wait(2);
  // Looked up afresh, so no controller pointer is held across the wait.
  if (Gameplay_Script_Handler* g = controller(*this, "level_fail_dailoug")) g->level_fail_dailoug();
}

void Cat_Escaped::describe(bw::TypeBuilder<Cat_Escaped>& t) {
  t.field<&Cat_Escaped::Cat>("Cat", "the cat's animator, stopped on the escape");
}

BW_REGISTER_TYPE(Cat_Escaped);

}  // namespace brightwood
