/*
 * Stores the dog id that a button passes in, activates the level's next step and switches its own
 * object off.
 */
#include "game/customisation/dog_selection.hpp"

#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void dog_selection::dog_sel(int i) {
  // Stored before next_trigger is activated, so a step that starts there can already read the new
  // choice.
  customisation::prefs(*this).set_int(Keys::SelectedDog, i);
  kit::set_active(next_trigger, true);
  object()->set_active(false);
}

void dog_selection::describe(bw::TypeBuilder<dog_selection>& t) {
  t.field<&dog_selection::next_trigger>("next_trigger", "switched on once a dog is chosen")
      .handler<&dog_selection::dog_sel>("dog_sel");
}

BW_REGISTER_TYPE(dog_selection);

}  // namespace brightwood
