/*
 * Drives the door through two animator flags and shows the dog 11.5 seconds after the start (1.5 +
 * 2 + 8).
 */
#include "game/cutscenes/cutScene_level1start.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence cutScene_level1start::play() {
  co_await wait(1.5);

  set_bool(door_anim, "inside_open", true);
  co_await wait(2);

  // The opening flag is cleared in the same step that raises the closing one, so the door isn't
  // asked to do both while it shuts.
  set_bool(door_anim, "inside_open", false);
  set_bool(door_anim, "close_inside", true);
  co_await wait(8);

  kit::set_active(dog, true);
}

void cutScene_level1start::describe(bw::TypeBuilder<cutScene_level1start>& t) {
  using S = cutScene_level1start;
  t.field<&S::door_anim>("door_anim", "the door's animation controller");
  t.field<&S::dog>("dog", "the dog, shown at the end");
}

BW_REGISTER_TYPE(cutScene_level1start);

}  // namespace brightwood
