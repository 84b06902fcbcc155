/*
 * Wins the level when the player enters the trigger: the buttons are hidden, the race opponent
 * stops, the Cat animator gets its "Caught" trigger, and two seconds later the completion dialogue
 * is shown.
 */
#include "game/actors/Cat_caught.hpp"

#include "game/actors/actor_util.hpp"
#include "game/levels/Level_Model.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Cat_caught::on_trigger_enter(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  start_sequence(caught());
  // A missing level or opponent skips only the stop; the win sequence has already been started.
  if (Level_Model* level = kit::find(*this, Level_Model::instance, "Level_Model.instance.Racing_Opponent"))
    if (bw::SplineMover* opponent = level->Racing_Opponent.get()) opponent->stop();
  if (bw::Animator* a = Cat.get()) a->set_trigger("Caught");
}

bw::Sequence Cat_caught::caught() {
  if (Gameplay_Script_Handler* g = controller(*this, "hide_all_game_play_buttons")) g->hide_all_game_play_buttons();
  // Switched off before the wait, so walking in again does not start a second win.
  actors::switch_collider<bw::BoxCollider>(object(), false);
  co_await bw::wait(2);
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(1);
}

void Cat_caught::describe(bw::TypeBuilder<Cat_caught>& t) { t.field<&Cat_caught::Cat>("Cat", "the cat's animator"); }

BW_REGISTER_TYPE(Cat_caught);

}  // namespace brightwood
