/*
 * Handles checkpoints and the finish line from one trigger. A passed checkpoint switches the next
 * one on and itself off, so the chain moves one point at a time for both racers. At the finish
 * line the first tagged racer sets decided_ and starts finish(), which hides the play buttons,
 * waits 0.5 s and brings up the win or fail dialog.
 */
#include "game/levels/Race_Complete.hpp"

#include <utility>

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/Level_Model.hpp"
#include "game/levels/level_common.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/assert.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Race_Complete::on_trigger_enter(const bw::Contact& other) {
  if (other.object == nullptr) return;
  if (other.compare_tag("Player")) {
    if (!isFinalPoint) return pass();
    // The exchange sets the flag and returns its old value, so the first contact gets through and
    // a later one stops here, even if it arrives before the volumes are off.
    if (std::exchange(decided_, true)) return;
    start_sequence(finish(true));
    if (Level_Model* m = Level_Model::instance.get())
      if (bw::SplineMover* opponent = m->Racing_Opponent.get()) opponent->set_enabled(false);
  } else if (other.compare_tag("Opponent")) {
    if (!isFinalPoint) return pass();
    if (std::exchange(decided_, true)) return;
    start_sequence(finish(false));
    levels::switch_off_volumes(object());
    bw::Animator* anim = other.object->get<bw::Animator>();
    // The animator may sit on another object of the racer than the one that made contact, so the
    // search goes on from its root.
    if (anim == nullptr && other.root() != nullptr) anim = other.root()->get_in_children<bw::Animator>();
    if (anim != nullptr) anim->set_enabled(false);
  }
}

void Race_Complete::pass() {
  // Without it the race could never be finished; loading refuses such a checkpoint.
  BW_ASSERT(next_checkpoint, "a checkpoint before the finish line has its next_checkpoint");
  kit::set_active(next_checkpoint, true);
  object()->set_active(false);
}

// The volume goes off in the first step, so only the first racer over the line decides.
bw::Sequence Race_Complete::finish(bool won) {
  if (Gameplay_Script_Handler* g = controller(*this, "race finish")) g->hide_all_game_play_buttons();
  levels::switch_off_volumes(object());
  co_await bw::wait(0.5);
  // The controller is looked up again instead of being kept across the wait, as it may have gone
  // in the meantime.
  if (Gameplay_Script_Handler* g = controller(*this, "race finish")) {
    if (won)
      g->level_complete_dailoug(1);
    else
      g->level_fail_dailoug();
  }
}

void Race_Complete::describe(bw::TypeBuilder<Race_Complete>& t) {
  t.field<&Race_Complete::isFinalPoint>("isFinalPoint", "this is the finish line");
  t.field<&Race_Complete::next_checkpoint>("next_checkpoint", "the next checkpoint, switched on when this one is passed");
  t.check([](const Race_Complete& self, bw::CheckContext& c) {
    if (!self.isFinalPoint && !self.next_checkpoint)
      c.error("next_checkpoint", "a checkpoint that is not the finish line needs next_checkpoint");
  });
}

BW_REGISTER_TYPE(Race_Complete);

}  // namespace brightwood
