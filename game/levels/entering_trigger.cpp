#include "game/levels/entering_trigger.hpp"

#include "game/levels/FatherRoutine.hpp"
#include "game/levels/TimeScript.hpp"
#include "game/levels/level_common.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void entering_trigger::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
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

}  // namespace brightwood
