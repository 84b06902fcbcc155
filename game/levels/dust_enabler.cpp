/*
 * Works out every frame, from the game mode and a stored press flag, whether the dust should show,
 * and brings the first child into line with it.
 */
#include "game/levels/dust_enabler.hpp"

#include "game/levels/level_common.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void dust_enabler::update() {
  bw::Object* dust = object()->child(0);
  if (dust == nullptr) return;
  const bool on = levels::mode_active(2) && world()->facility<bw::Preferences>()->get_int(Keys::ispressing, 0) == 1;
  // Switches the child only on a change, not every frame.
  if (dust->active_self() != on) dust->set_active(on);
}

void dust_enabler::describe(bw::TypeBuilder<dust_enabler>&) {}

BW_REGISTER_TYPE(dust_enabler);

}  // namespace brightwood
