/*
 * Opens the door early and makes the check while scene2 is showing; the glasses and the later
 * shots are seen only when the player is out.
 */
#include "game/levels/Level2_Dad_Handler.hpp"

#include "game/levels/father_routine_describe.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Sequence Level2_Dad_Handler::routine() {
  co_await bw::wait(wait1);
  cut(scene1, scene2);
  co_await bw::wait(wait2);
  enable_door();
  co_await bw::wait(wait3);
  if (!check(scene2)) co_return;
  co_await bw::wait(wait4);
  cut(scene2, scene3);
  co_await bw::wait(0.4);
  cut(glass1, glass2);
  co_await bw::wait(0.8);
  cut(scene3, scene4);
  co_await bw::wait(wait5);
  cut(scene4, scene5);
  // This wait is used twice, with the clip in between: a wait6 of 5 plays the clip 3 s into scene5
  // and ends the shot at 6 s.
  co_await bw::wait(wait6 - 2);
  play_first_clip();
  co_await bw::wait(wait6 - 2);
  cut(scene5, scene6);
  co_await bw::wait(wait7);
  complete();
}

void Level2_Dad_Handler::describe(bw::TypeBuilder<Level2_Dad_Handler>& t) {
  using L = Level2_Dad_Handler;
  describe_common(t, {.waits = 7, .scenes = 6, .door = true, .audio = true});
  t.field<&L::glass1>("glass1", "the glasses before");
  t.field<&L::glass2>("glass2", "the glasses after");
}

BW_REGISTER_TYPE(Level2_Dad_Handler);

}  // namespace brightwood
