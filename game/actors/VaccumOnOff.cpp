/*
 * Switches the referenced button object on when the player enters the trigger; nothing here reacts
 * to leaving or switches it off again.
 */
#include "game/actors/VaccumOnOff.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void VaccumOnOff::on_trigger_enter(const bw::Contact& c) {
  if (kit::is_player(c)) kit::set_active(VacuumButton, true);
}

void VaccumOnOff::describe(bw::TypeBuilder<VaccumOnOff>& t) {
  t.field<&VaccumOnOff::VacuumButton>("VacuumButton", "the vacuum button");
}

BW_REGISTER_TYPE(VaccumOnOff);

}  // namespace brightwood
