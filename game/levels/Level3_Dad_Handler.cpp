/*
 * Opens the door during scene2 and checks the player in the same shot; a player who is out gets
 * scene3 and the completion.
 */
#include "game/levels/Level3_Dad_Handler.hpp"

#include "game/levels/father_routine_describe.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Sequence Level3_Dad_Handler::routine() {
  co_await bw::wait(wait1);
  cut(scene1, scene2);
  co_await bw::wait(wait2);
  enable_door();
  co_await bw::wait(wait3);
  if (!check(scene2)) co_return;
  co_await bw::wait(wait4);
  cut(scene2, scene3);
  co_await bw::wait(wait5);
  complete();
}

void Level3_Dad_Handler::describe(bw::TypeBuilder<Level3_Dad_Handler>& t) {
  // The counts match what routine() uses: five waits, three scenes and no clip.
  describe_common(t, {.waits = 5, .scenes = 3, .door = true, .audio = false});
}

BW_REGISTER_TYPE(Level3_Dad_Handler);

}  // namespace brightwood
