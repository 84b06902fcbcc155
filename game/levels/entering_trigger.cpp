#include "game/levels/entering_trigger.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/FatherRoutine.hpp"
#include "game/levels/TimeScript.hpp"
#include "game/levels/level_common.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

namespace {

// The level's objective still up, or the controls that follow it not yet shown.
bool controls_pending() {
  const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  if (g == nullptr) return false;
  const bw::Object* dialog = g->objective_dailoug.get();
  if (dialog != nullptr && dialog->active_in_hierarchy()) return true;
  const bw::Object* controls = g->gp_3.get();
  return controls != nullptr && !controls->active_in_hierarchy();
}

}  // namespace

void entering_trigger::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other) || waiting_) return;
  // A player who appears inside the trigger reads the level's objective first: the morning and
  // the countdown run from the moment his controls are shown.
  if (controls_pending()) {
    waiting_ = true;
    start_sequence(when_controls_shown());
    return;
  }
  begin();
}

bw::Sequence entering_trigger::when_controls_shown() {
  while (controls_pending()) co_await bw::next_frame();
  begin();
}

void entering_trigger::begin() {
  const int level = world()->facility<bw::Preferences>()->get_int(Keys::Selected_level_mode3, 1);
  if (FatherRoutine* routine = father_routine(dad_handler.get(), level)) routine->set_enabled(true);
  if (bw::Object* t = timer.get()) {
    auto* script = t->get<TimeScript>();
    if (script != nullptr) script->TimerVal = time_val;
    t->set_active(true);
    if (script != nullptr) script->set_enabled(true);
  }
  object()->set_active(false);
}

void entering_trigger::describe(bw::TypeBuilder<entering_trigger>& t) {
  using E = entering_trigger;
  t.field<&E::dad_handler>("dad_handler", "object carrying the level's father routine (disabled)");
  t.field<&E::timer>("timer", "object carrying the level's TimeScript");
  t.field<&E::time_val>("time_val", "the countdown's start value, seconds");
}

BW_REGISTER_TYPE(entering_trigger);

}  // namespace brightwood
