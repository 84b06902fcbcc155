/*
 * Supplies the race's part of the countdown: activated() switches the timer display on, and
 * timed_out() asks the controller for the fail dialog without switching any objects off itself.
 * The shared countdown fields come from describe_common().
 */
#include "game/levels/TimeScript_cat.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/countdown_describe.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void TimeScript_cat::activated() { kit::set_active(Timer_obj, true); }

void TimeScript_cat::timed_out() {
  if (Gameplay_Script_Handler* g = controller(*this, "level_fail_dailoug")) g->level_fail_dailoug();
}

void TimeScript_cat::describe(bw::TypeBuilder<TimeScript_cat>& t) {
  describe_common(t);
  t.field<&TimeScript_cat::Timer_obj>("Timer_obj", "the race timer's display, shown when the countdown starts");
}

BW_REGISTER_TYPE(TimeScript_cat);

}  // namespace brightwood
