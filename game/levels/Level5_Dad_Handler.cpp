/*
 * Shows the father taking his book before the check, which comes during scene4; two more shots and
 * the completion follow for a player who is out.
 */
#include "game/levels/Level5_Dad_Handler.hpp"

#include "game/levels/father_routine_describe.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Sequence Level5_Dad_Handler::routine() {
  co_await bw::wait(wait1);
  cut(scene1, scene2);
  co_await bw::wait(wait2);
  cut(scene2, scene3);
  co_await bw::wait(0.4);
  // The books change places within scene3, which lasts a fixed 0.4 + 0.8 = 1.2 s.
  cut(book1, book2);
  co_await bw::wait(0.8);
  cut(scene3, scene4);
  co_await bw::wait(wait3);
  if (!check(scene4)) co_return;
  co_await bw::wait(wait4);
  cut(scene4, scene5);
  co_await bw::wait(wait5);
  cut(scene5, scene6);
  co_await bw::wait(wait6);
  complete();
}

void Level5_Dad_Handler::describe(bw::TypeBuilder<Level5_Dad_Handler>& t) {
  using L = Level5_Dad_Handler;
  describe_common(t, {.waits = 6, .scenes = 6, .door = false, .audio = false});
  t.field<&L::book1>("book1", "the book before");
  t.field<&L::book2>("book2", "the book after");
}

BW_REGISTER_TYPE(Level5_Dad_Handler);

}  // namespace brightwood
