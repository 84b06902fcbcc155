/*
 * Puts a copy of the selected dog's model under this object when it wakes, and keeps the copy in
 * Mydog for others to use.
 */
#include "game/cutscenes/ChosenDog.hpp"

#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void ChosenDog::awake() {
  const auto* prefs = world()->facility<bw::Preferences>();
  int id = prefs != nullptr ? prefs->get_int(Keys::SelectedDog, 0) : 0;
  // Catches a stored id outside the list as well as an empty slot: with 4 models, id 5 logs a
  // warning and becomes 0.
  if (id < 0 || id >= static_cast<int>(dogs.size()) || !dogs[static_cast<std::size_t>(id)]) {
    bw::log_warning(object()->path(), ": no model for dog ", id, " (", dogs.size(), " given); dog 0 plays");
    id = 0;
  }
  const bw::Object* model = dogs.empty() ? nullptr : dogs[static_cast<std::size_t>(id)].get();
  // Reached with an empty list or no model for dog 0; Mydog is then left as it was.
  if (model == nullptr) return;
  bw::Object* copy = world()->instantiate(*model, object());
  // Placed on this object as the model sits on its own dog.
  copy->set_active(true);
  Mydog = copy;
}

void ChosenDog::describe(bw::TypeBuilder<ChosenDog>& t) {
  t.field<&ChosenDog::dogs>("dogs", "the dogs' models by dog id (the gameplay dogs' bodies, dressed)")
      .required()
      .field<&ChosenDog::Mydog>("Mydog", "the copy of the chosen dog's model, made on the first activation");
}

}  // namespace brightwood
