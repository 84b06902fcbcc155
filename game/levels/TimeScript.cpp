/*
 * Ends a timed level in timed_out(): the gameplay objects go off first, then the controller, if
 * there is one, brings up the fail dialog. The fields shared with the race countdown come from
 * describe_common().
 */
#include "game/levels/TimeScript.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/levels/countdown_describe.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void TimeScript::timed_out() {
  kit::set_active(mechanics, false);
  if (Gameplay_Script_Handler* g = controller(*this, "level_fail_dailoug")) g->level_fail_dailoug();
}

void TimeScript::describe(bw::TypeBuilder<TimeScript>& t) {
  describe_common(t);
  t.field<&TimeScript::mechanics>("mechanics", "the level's gameplay objects, switched off at time-out");
}

BW_REGISTER_TYPE(TimeScript);

}  // namespace brightwood
