/*
 * Plays the eating scene when a contact tagged "Player" enters the volume, using the dog choice
 * read in start. The entry turns the scene's camera on and places the dog, then the sequence turns
 * the main camera off, shows the food, starts the eating animation and completes the level after
 * the delay.
 */
#include "game/cutscenes/CutSceneDogEating.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

void CutSceneDogEating::start() { read_selected_dog(); }

void CutSceneDogEating::on_trigger_enter(const bw::Contact& c) {
  if (!c.compare_tag("Player")) return;
  kit::set_active(cam, true);
  // Placed before the sequence is started, since play sets the animation flag on the dog that
  // dog() returns.
  place_dog(dogs);
  start_sequence(play());
}

bw::Sequence CutSceneDogEating::play() {
  if (Gameplay_Script_Handler* g = controller(*this, "Camera_main"))
    if (bw::Camera* main = g->Camera_main.get()) main->set_enabled(false);
  kit::set_active(dogfood, true);
  set_bool(dog(), "Eating", true);
  co_await wait(delayforEating);

  // Both the panel switch and the win go through the controller, so without one the scene ends
  // after the eating.
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) {
    kit::set_active(g->gp_2, false);
    g->level_complete_dailoug(1.0f);
  }
}

void CutSceneDogEating::describe(bw::TypeBuilder<CutSceneDogEating>& t) {
  using S = CutSceneDogEating;
  t.field<&S::dogs>("dogs", "one dog template per dog, indexed like the dog choice");
  t.field<&S::SpawningPosition>("SpawningPosition", "where the dog is placed and which way it faces");
  t.field<&S::cam>("cam", "the scene's camera");
  t.field<&S::dogfood>("dogfood", "the food in the bowl");
  t.field<&S::delayforEating>("delayforEating", "seconds of eating before the level is won");
}

BW_REGISTER_TYPE(CutSceneDogEating);

}  // namespace brightwood
