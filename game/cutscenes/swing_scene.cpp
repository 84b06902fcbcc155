/*
 * Hides the walking controls, enables the swing's animator and shows the dog for wait1 seconds,
 * then undoes all three in the same sequence.
 */
#include "game/cutscenes/swing_scene.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence swing_scene::play() {
  if (Gameplay_Script_Handler* g = controller(*this, "hide_third_person_control")) g->hide_third_person_control();
  enable(swing_anim, true);
  kit::set_active(dog, true);
  co_await wait(wait1);

  // The controller is looked up again after the wait instead of keeping the earlier pointer across
  // it.
  if (Gameplay_Script_Handler* g = controller(*this, "loadThirdPersonControls")) g->loadThirdPersonControls();
  enable(swing_anim, false);
  kit::set_active(dog, false);
}

void swing_scene::describe(bw::TypeBuilder<swing_scene>& t) {
  using S = swing_scene;
  t.field<&S::swing_anim>("swing_anim", "the swing's animation controller");
  t.field<&S::dog>("dog", "the dog on the swing");
  t.field<&S::wait1>("wait1", "seconds on the swing");
}

BW_REGISTER_TYPE(swing_scene);

}  // namespace brightwood
