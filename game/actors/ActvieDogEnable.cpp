/*
 * On start, clones the template of the saved dog choice under this object, places it at the spot,
 * sets its lying animation flag and enables its bandaged scratches.
 */
#include "game/actors/ActvieDogEnable.hpp"

#include "game/actors/actor_util.hpp"
#include "game/cutscenes/showScratches.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void ActvieDogEnable::start() {
  selectedDog = actors::prefs(*world()).get_int(Keys::SelectedDog, 0);
  // The range test must precede the indexing: with three templates only 0 to 2 get through, and an
  // empty slot is refused too.
  if (selectedDog < 0 || selectedDog >= static_cast<int>(Mydogs.size()) || !Mydogs[static_cast<std::size_t>(selectedDog)]) {
    bw::log_warning(object()->path(), ": no dog template for SelectedDog ", selectedDog);
    return;
  }
  const bw::Object* spot = SpawningPosition.get();
  bw::Object* dog = world()->instantiate(*Mydogs[static_cast<std::size_t>(selectedDog)].get(), object());
  if (spot != nullptr) {
    dog->set_position(spot->position());
    dog->set_rotation(spot->rotation());
  }
  Mydog = dog;
  if (auto* a = dog->get_in_children<bw::Animator>(true)) a->set_bool("Lie2", true);
  if (auto* scratches = dog->get_in_children<showScratches>(true)) {
    // Set before enabling, so the flag is already in place for whatever runs when the component is
    // enabled.
    scratches->showBandage = true;
    scratches->set_enabled(true);
  }
}

void ActvieDogEnable::describe(bw::TypeBuilder<ActvieDogEnable>& t) {
  t.field<&ActvieDogEnable::Mydogs>("Mydogs", "dog templates, by the selected dog");
  t.field<&ActvieDogEnable::SpawningPosition>("SpawningPosition", "where the dog lies");
}

BW_REGISTER_TYPE(ActvieDogEnable);

}  // namespace brightwood
