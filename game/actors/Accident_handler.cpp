/*
 * When the player enters the trigger, a coroutine asks the gameplay controller to hide the
 * controls, swaps the camera for the cutscene object, waits, then brings up the level-fail
 * dialogue.
 */
#include "game/actors/Accident_handler.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Accident_handler::on_trigger_enter(const bw::Contact& c) {
  if (kit::is_player(c)) start_sequence(accident());
}

bw::Sequence Accident_handler::accident() {
  if (Gameplay_Script_Handler* g = controller(*this, "hide_third_person_control")) g->hide_third_person_control();
  kit::set_active(cam, false);
  kit::set_active(cutscene, true);
  co_await bw::wait(wait1);
  kit::set_active(cutscene, false);
  // Looked up afresh, since a pointer taken before the wait could be stale by now.
  if (Gameplay_Script_Handler* g = controller(*this, "level_fail_dailoug")) g->level_fail_dailoug();
}

void Accident_handler::describe(bw::TypeBuilder<Accident_handler>& t) {
  t.field<&Accident_handler::cutscene>("cutscene", "the accident scene");
  t.field<&Accident_handler::cam>("cam", "camera switched off for it");
  t.field<&Accident_handler::wait1>("wait1", "seconds the scene plays");
}

BW_REGISTER_TYPE(Accident_handler);

}  // namespace brightwood
