#include "game/levels/exit_trigger.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/FatherRoutine.hpp"
#include "game/levels/level_common.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void exit_trigger::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  const int level = world()->facility<bw::Preferences>()->get_int(Keys::Selected_level_mode3, 1);
  FatherRoutine* routine = father_routine(dad_handler.get(), level);
  if (routine != nullptr) routine->isOut = true;
  stop_timer(timer);
  kit::set_all_active(item_to_show, true);
  kit::set_all_active(item_to_hide, false);
  levels::switch_off_volumes(object());
  // With the countdown stopped, a routine that will not reach its ending shots (none runs, or
  // its check has passed) would leave the level without an end: getting out wins it.
  if (routine == nullptr || routine->past_check())
    if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(0);
}

void exit_trigger::describe(bw::TypeBuilder<exit_trigger>& t) {
  using E = exit_trigger;
  t.field<&E::dad_handler>("dad_handler", "object carrying the level's father routine");
  t.field<&E::timer>("timer", "object carrying the level's TimeScript");
  t.field<&E::item_to_show>("item_to_show", "switched on when the player gets out");
  t.field<&E::item_to_hide>("item_to_hide", "switched off when the player gets out");
}

BW_REGISTER_TYPE(exit_trigger);

}  // namespace brightwood
