/*
 * Starts a subclass's routine() once and supplies the steps the routines share: cuts between
 * shots, the door, the first clip, the check and the completion. The check divides the path: a
 * routine goes on to its ending only when check() returns true, and a false result is kept in
 * past_check_ for others to ask about.
 */
#include "game/levels/FatherRoutine.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/Level1_Dad_Handler.hpp"
#include "game/levels/Level2_Dad_Handler.hpp"
#include "game/levels/Level3_Dad_Handler.hpp"
#include "game/levels/Level4_Dad_Handler.hpp"
#include "game/levels/Level5_Dad_Handler.hpp"
#include "game/levels/TimeScript.hpp"
#include "game/levels/level_common.hpp"
#include "game/levels/stay_trigger.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void stop_timer(const bw::Ref<bw::Object>& timer) {
  if (bw::Object* t = timer.get()) {
    t->set_active(false);
    if (auto* script = t->get<TimeScript>()) script->set_enabled(false);
  }
}

FatherRoutine* father_routine(bw::Object* dad_handler, int level) {
  if (dad_handler == nullptr) return nullptr;
  switch (level) {
    case 1:
      // Each level number asks for its own handler type, so a handler of another level's type
      // gives nullptr.
      return dad_handler->get<Level1_Dad_Handler>();
    case 2:
      return dad_handler->get<Level2_Dad_Handler>();
    case 3:
      return dad_handler->get<Level3_Dad_Handler>();
    case 4:
      return dad_handler->get<Level4_Dad_Handler>();
    case 5:
      return dad_handler->get<Level5_Dad_Handler>();
    default:
      return nullptr;
  }
}

void FatherRoutine::on_enable() {
  // A single pass: enabling the script again does not restart it.
  if (started_) return;
  started_ = true;
  start_sequence(routine());
}

bool FatherRoutine::check(const bw::Ref<bw::Object>& shot) {
  // This comes before past_check_ is set, so a player who is out never marks the routine as past
  // its check.
  if (isOut) return true;
  // Set whether or not the player is then caught; both cases return false.
  past_check_ = true;
  stay_trigger* zone = world()->find_behaviour<stay_trigger>();
  if (zone != nullptr && zone->isIn) {
    kit::set_active(shot, false);
    // The father is moved while still to be switched on, so he does not appear first at his old
    // place.
    levels::move_to(AI_dad.get(), position.get());
    kit::set_active(AI_dad, true);
    kit::set_active(dad_cam, true);
    stop_timer(timer);
  }
  return false;
}

void FatherRoutine::cut(const bw::Ref<bw::Object>& from, const bw::Ref<bw::Object>& to) {
  kit::set_active(from, false);
  kit::set_active(to, true);
}

void FatherRoutine::enable_door() const {
  if (bw::Animator* a = door.get()) a->set_enabled(true);
}

void FatherRoutine::play_first_clip() const {
  // An empty clip list has to be ruled out first, as front() needs at least one entry.
  if (bw::AudioSource* s = audio_source.get(); s != nullptr && !audio_clip.empty()) s->play_one_shot(audio_clip.front());
}

void FatherRoutine::complete() const {
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(0);
}

}  // namespace brightwood
