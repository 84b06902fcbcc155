/*
 * Cuts once, checks the player during scene2, and on success shows scene3 and completes the level.
 */
#include "game/levels/Level4_Dad_Handler.hpp"

#include "game/levels/father_routine_describe.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Sequence Level4_Dad_Handler::routine() {
  co_await bw::wait(wait1);
  cut(scene1, scene2);
  co_await bw::wait(wait2);
  if (!check(scene2)) co_return;
  co_await bw::wait(wait3);
  cut(scene2, scene3);
  co_await bw::wait(wait4);
  complete();
}

void Level4_Dad_Handler::describe(bw::TypeBuilder<Level4_Dad_Handler>& t) {
  // routine() reads wait1 to wait4 and scene1 to scene3, and touches neither door nor sound.
  describe_common(t, {.waits = 4, .scenes = 3, .door = false, .audio = false});
}

BW_REGISTER_TYPE(Level4_Dad_Handler);

}  // namespace brightwood
