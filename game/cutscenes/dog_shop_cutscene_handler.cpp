/*
 * Walks the chosen dog into a shop, then through up to two more set pieces, and can win the level
 * at the end. Every step works on Dog, which is either the copy placed here or an object assigned
 * in the scene beforehand. An empty scene2 or scene3 drops that part, so shorter scenes can use
 * the same script. The dog may be moved by a spline mover, by ForwardWalker behaviours or by both,
 * and each has to be switched along with the animation.
 */
#include "game/cutscenes/dog_shop_cutscene_handler.hpp"

#include "game/cutscenes/cutscene_listeners.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

// Goes through all the dog's behaviours, so several walkers are switched together; without a dog
// it does nothing.
void dog_shop_cutscene_handler::walkers_enabled(bool on) const {
  if (bw::Object* d = Dog.get())
    for (const auto& b : d->behaviours())
      if (dynamic_cast<ForwardWalker*>(b.get()) != nullptr) b->set_enabled(on);
}

bw::Sequence dog_shop_cutscene_handler::play() {
  if (Gameplay_Script_Handler* g = controller(*this, "Camera_main"))
    if (bw::Camera* main = g->Camera_main.get()) main->set_enabled(false);

  read_selected_dog();
  // Checked before Dog is touched, so a missing template leaves an assigned Dog in place instead
  // of replacing it with nullptr. With four templates, selectedDog 4 fails here because 4 < 4 is
  // false.
  const bool has_template =
      selectedDog >= 0 && selectedDog < static_cast<int>(Mydogs.size()) && Mydogs[static_cast<std::size_t>(selectedDog)];
  if (has_template) {
    // Without a spawning position no copy is made and the assigned Dog plays the scene.
    if (SpawningPosition) Dog = place_dog();
    kit::set_active(Dog, true);
    // The path is only handed over here; the mover is enabled after wait1, together with the
    // walking animation.
    if (bw::SplineMover* m = mover_of(Dog.get())) m->set_path(WayPointPath.get());
  }
  co_await wait(wait1);

  if (WayPointPath) {
    set_bool(Dog.get(), "StartWalking", true);
    if (bw::SplineMover* m = mover_of(Dog.get())) m->set_enabled(true);
  }
  co_await wait(wait2);

  kit::set_active(scene1, false);
  if (scene2) {
    move_to(Dog.get(), SpawningPosition2);
    kit::set_active(scene2, true);
    if (bw::Object* d = Dog.get()) {
      bool walks = false;
      for (const auto& b : d->behaviours()) walks = walks || dynamic_cast<ForwardWalker*>(b.get()) != nullptr;
      // The walking animation is started here only for a dog that has a ForwardWalker to carry it.
      if (walks) {
        set_bool(d, "StartWalking", true);
        walkers_enabled(true);
      }
      if (auto* m = d->get<bw::SplineMover>()) m->set_enabled(true);
    }
  }
  co_await wait(wait3);

  if (scene3) {
    // The dog is hidden while the set piece and camera change. Its mover and walkers go off before
    // it is put at SpawningPosition3, or they could carry it away while it eats.
    kit::set_active(Dog, false);
    if (auto* m = Dog ? Dog->get<bw::SplineMover>() : nullptr) m->set_enabled(false);
    walkers_enabled(false);
    set_bool(Dog.get(), "StartWalking", false);
    kit::set_active(scene3, true);
    move_to(mycam.get(), SpawningPosition4);
    kit::set_active(Dog, true);
    move_to(Dog.get(), SpawningPosition3);
    set_bool(Dog.get(), "Eating", true);
    // wait3 is used twice: at 4 seconds, the second set piece and the eating get 4 seconds each.
    co_await wait(wait3);
  }

  if (checkFinal)
    if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) {
      kit::set_active(g->gp_2, false);
      g->level_complete_dailoug(1.0f);
    }
}

void dog_shop_cutscene_handler::describe(bw::TypeBuilder<dog_shop_cutscene_handler>& t) {
  using S = dog_shop_cutscene_handler;
  // Covers Mydogs and SpawningPosition only; selectedDog and Mydog are run-time state and are not
  // described.
  describe_dog(t);
  t.field<&S::Dog>("Dog", "the dog of the scene; the chosen dog is placed into it");
  t.field<&S::WayPointPath>("WayPointPath", "the dog's walk into the shop");
  t.field<&S::SpawningPosition2>("SpawningPosition2", "where the dog stands for the second set piece (optional)");
  t.field<&S::SpawningPosition3>("SpawningPosition3", "where the dog eats (optional)");
  t.field<&S::SpawningPosition4>("SpawningPosition4", "where the camera goes for the eating");
  t.field<&S::mycam>("mycam", "the scene's camera (optional)");
  t.field<&S::scene1>("scene1", "first set piece (optional)");
  t.field<&S::scene2>("scene2", "the walk to the counter (optional)");
  t.field<&S::scene3>("scene3", "the eating (optional)");
  t.field<&S::wait1>("wait1", "seconds before the walk");
  t.field<&S::wait2>("wait2", "seconds of the walk");
  t.field<&S::wait3>("wait3", "seconds of each later set piece");
  t.field<&S::checkFinal>("checkFinal", "win the level at the end");
}

BW_REGISTER_TYPE(dog_shop_cutscene_handler);

}  // namespace brightwood
