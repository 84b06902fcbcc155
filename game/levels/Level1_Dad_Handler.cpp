/*
 * Plays the father's waking and dressing as a chain of timed shots, opens the door and then asks
 * check() whether the player is out. The last two shots and the completion follow only if so.
 */
#include "game/levels/Level1_Dad_Handler.hpp"

#include "game/levels/father_routine_describe.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Sequence Level1_Dad_Handler::routine() {
  co_await bw::wait(wait1);
  levels::set_animator_bool(dad_sleep.get(), "wake up", true);
  co_await bw::wait(wait2);
  cut(scene1, scene2);
  co_await bw::wait(wait3);
  cut(scene2, scene3);
  levels::set_animator_enabled(wardrobe.get(), true);
  play_first_clip();
  co_await bw::wait(1);
  levels::set_animator_bool(dad_clothes.get(), "pick", true);
  co_await bw::wait(0.4);
  // The shirts change places 0.4 s after the picking starts, with scene3 still showing. That shot
  // lasts 1 + 0.4 + 0.8 = 2.2 s, fixed here and not set by the wait fields.
  cut(shirt1, shirt2);
  co_await bw::wait(0.8);
  cut(scene3, scene4);
  co_await bw::wait(wait4);
  enable_door();
  co_await bw::wait(wait5);
  // The shot goes off before the check whatever its result, so check() is given an empty reference
  // and has no shot to hide.
  kit::set_active(scene4, false);
  if (!check(nullptr)) co_return;
  kit::set_active(scene5, true);
  co_await bw::wait(wait6);
  cut(scene5, scene6);
  co_await bw::wait(wait7);
  complete();
}

void Level1_Dad_Handler::describe(bw::TypeBuilder<Level1_Dad_Handler>& t) {
  using L = Level1_Dad_Handler;
  describe_common(t, {.waits = 7, .scenes = 6, .door = true, .audio = true});
  t.field<&L::dad_sleep>("dad_sleep", "the sleeping father; his animation controller gets \"wake up\"");
  t.field<&L::wardrobe>("wardrobe", "the wardrobe; its animation controller is enabled");
  t.field<&L::dad_clothes>("dad_clothes", "the clothes; their animation controller gets \"pick\"");
  t.field<&L::shirt1>("shirt1", "the shirt before");
  t.field<&L::shirt2>("shirt2", "the shirt after");
}

BW_REGISTER_TYPE(Level1_Dad_Handler);

}  // namespace brightwood
