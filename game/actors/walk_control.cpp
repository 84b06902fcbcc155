/*
 * Copies a stored preference into two animator flags on each update: the value 1 sets walking,
 * anything else, including a missing entry, sets idle.
 */
#include "game/actors/walk_control.hpp"

#include "game/actors/actor_util.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void walk_control::update() {
  bw::Animator* a = anim.get();
  if (a == nullptr) return;
  const bool walking = actors::prefs(*world()).get_int(Keys::ispressing, 0) == 1;
  a->set_bool("walking", walking);
  // Keeps the two flags opposite.
  a->set_bool("idle", !walking);
}

void walk_control::describe(bw::TypeBuilder<walk_control>& t) {
  t.field<&walk_control::anim>("anim", "the character's animator");
}

BW_REGISTER_TYPE(walk_control);

}  // namespace brightwood
