/*
 * Puts a copy of the selected dog's model under this object and keeps the gameplay dog's renderers
 * off while the copy is enabled. The copy is made once in awake; enabling records the renderers it
 * switches off, and disabling either restores them or hands the record to another active copy.
 */
#include "game/cutscenes/ChosenDog.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void ChosenDog::awake() {
  const auto* prefs = world()->facility<bw::Preferences>();
  int id = prefs != nullptr ? prefs->get_int(Keys::SelectedDog, 0) : 0;
  // An id outside the list and an empty slot are treated alike: with four models, id 5 falls back
  // to 0.
  if (id < 0 || id >= static_cast<int>(dogs.size()) || !dogs[static_cast<std::size_t>(id)]) {
    bw::log_warning(object()->path(), ": no model for dog ", id, " (", dogs.size(), " given); dog 0 plays");
    id = 0;
  }
  // The fallback may itself be missing, when the list or slot 0 is empty; then no copy is made and
  // Mydog stays unset.
  const bw::Object* model = dogs.empty() ? nullptr : dogs[static_cast<std::size_t>(id)].get();
  if (model == nullptr) return;
  bw::Object* copy = world()->instantiate(*model, object());
  // Placed on this object as the model sits on its own dog.
  copy->set_active(true);
  Mydog = copy;
}

void ChosenDog::on_enable() {
  const Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  bw::Object* played = g != nullptr ? g->selected_dog_object() : nullptr;
  if (played == nullptr) return;
  // Only renderers that are on get recorded. Those already off stay off after the restore, and a
  // second copy enabled meanwhile finds nothing left to record.
  for (bw::MeshRenderer* r : played->get_all_in_children<bw::MeshRenderer>(true))
    if (r->enabled()) {
      r->set_enabled(false);
      hidden_.emplace_back(r);
    }
}

void ChosenDog::on_disable() {
  if (hidden_.empty()) return;
  // Another copy still on screen keeps the dog in play hidden until it goes too.
  for (ChosenDog* other : world()->find_behaviours<ChosenDog>())
    if (other != this && other->enabled() && other->object()->active_in_hierarchy()) {
      // Appended rather than assigned, because the other copy may already hold renderers of its
      // own to restore.
      other->hidden_.insert(other->hidden_.end(), hidden_.begin(), hidden_.end());
      hidden_.clear();
      return;
    }
  for (const auto& r : hidden_)
    if (bw::MeshRenderer* m = r.get()) m->set_enabled(true);
  hidden_.clear();
}

void ChosenDog::describe(bw::TypeBuilder<ChosenDog>& t) {
  t.field<&ChosenDog::dogs>("dogs", "the dogs' models by dog id (the gameplay dogs' bodies, dressed)")
      .required()
      .field<&ChosenDog::Mydog>("Mydog", "the copy of the chosen dog's model, made on the first activation");
}

BW_REGISTER_TYPE(ChosenDog);

}  // namespace brightwood
