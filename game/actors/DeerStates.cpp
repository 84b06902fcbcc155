/*
 * Describes the flag component field by field and registers its type; it holds plain state and no
 * logic, so each flag changes only when other code writes it.
 */
#include "game/actors/DeerStates.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void DeerStates::describe(bw::TypeBuilder<DeerStates>& t) {
  using S = DeerStates;
  // A grounding result written by the pet's controller, not a setting.
  t.field<&S::onGround>("onGround", "the pet stands on ground");
  t.field<&S::isShooting>("isShooting", "unused by the controller");
  t.field<&S::isAiming>("isAiming", "unused by the controller");
  t.field<&S::isCrouching>("isCrouching", "unused by the controller");
  t.field<&S::isRunning>("isRunning", "unused by the controller");
  t.field<&S::onOverride>("onOverride", "unused by the controller");
  t.field<&S::isFlying>("isFlying", "unused by the controller");
}

BW_REGISTER_TYPE(DeerStates);

}  // namespace brightwood
