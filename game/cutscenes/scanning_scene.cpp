/*
 * Hides the player's controls, swaps the two scanner lights, and after wait1 seconds cuts to the
 * second camera and opens the door. After wait2 more seconds the scene switches its own object
 * off, and stopped() asks for the controls again.
 */
#include "game/cutscenes/scanning_scene.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence scanning_scene::play() {
  if (Gameplay_Script_Handler* g = controller(*this, "hide_third_person_control")) g->hide_third_person_control();
  kit::set_active(laser1, false);
  kit::set_active(laser2, true);
  co_await wait(wait1);

  kit::set_active(cam1, false);
  kit::set_active(cam2, true);
  set_bool(door, "outside_open", true);
  co_await wait(wait2);

  // This comes last because it ends the scene itself; the controls are given back in stopped(),
  // not here.
  object()->set_active(false);
}

void scanning_scene::stopped() {
  if (Gameplay_Script_Handler* g = controller(*this, "loadThirdPersonControls")) g->loadThirdPersonControls();
}

void scanning_scene::describe(bw::TypeBuilder<scanning_scene>& t) {
  using S = scanning_scene;
  t.field<&S::laser1>("laser1", "the scanner's red light");
  t.field<&S::laser2>("laser2", "the scanner's passing light");
  t.field<&S::cam1>("cam1", "the scanner's camera");
  t.field<&S::cam2>("cam2", "the door's camera");
  t.field<&S::door>("door", "the door's animation controller");
  t.field<&S::wait1>("wait1", "seconds of the scan");
  t.field<&S::wait2>("wait2", "seconds of the door opening");
}

BW_REGISTER_TYPE(scanning_scene);

}  // namespace brightwood
