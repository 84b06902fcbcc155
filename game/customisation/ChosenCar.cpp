/*
 * Reads the chosen car id once, as the object wakes, and hands it to the shared show-only helper.
 */
#include "game/customisation/ChosenCar.hpp"

#include "game/customisation/accessory_shelf.hpp"
#include "game/customisation/screen_helpers.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void ChosenCar::awake() {
  int id = customisation::prefs(*this).get_int(Keys::SelectedCar, 0);
  if (id < 0 || id >= static_cast<int>(models.size())) {
    // Only the local id falls back to 0; the stored choice is not rewritten, so the warning
    // returns each time until another car is stored.
    bw::log_warning(object()->path(), ": no model for car ", id, "; car 0 drives");
    id = 0;
  }
  customisation::show_only(models, id);
}

void ChosenCar::describe(bw::TypeBuilder<ChosenCar>& t) { t.field<&ChosenCar::models>("models", "the car models by garage id"); }

BW_REGISTER_TYPE(ChosenCar);

}  // namespace brightwood
