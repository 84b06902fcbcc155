/*
 * Turns the grab button on when something tagged PickUp is entered, and off again on exit.
 */
#include "game/actors/ActivatePickUpButton.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void ActivatePickUpButton::on_trigger_enter(const bw::Contact& c) {
  // A contact that carries no object is dropped before its tag is looked at.
  if (c.object != nullptr && c.compare_tag("PickUp")) kit::set_active(grab, true);
}

void ActivatePickUpButton::on_trigger_exit(const bw::Contact&) { kit::set_active(grab, false); }

void ActivatePickUpButton::describe(bw::TypeBuilder<ActivatePickUpButton>& t) {
  t.field<&ActivatePickUpButton::grab>("grab", "the on-screen grab button");
}

BW_REGISTER_TYPE(ActivatePickUpButton);

}  // namespace brightwood
