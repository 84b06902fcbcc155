/*
 * Reports a passed checkpoint to the manager found above it, then switches the marker off.
 */
#include "game/levels/CheckPointIsActive.hpp"

#include "game/levels/checkPointManger.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void CheckPointIsActive::awake() {
  if (object()->parent() != nullptr) manager = object()->parent()->get_in_parent<checkPointManger>();
}

void CheckPointIsActive::on_trigger_enter(const bw::Contact&) {
  // Without a manager nothing is reported, but the marker still vanishes.
  if (checkPointManger* m = manager.get()) m->NextCheckpoint();
  object()->set_active(false);
}

void CheckPointIsActive::describe(bw::TypeBuilder<CheckPointIsActive>&) {}

BW_REGISTER_TYPE(CheckPointIsActive);

}  // namespace brightwood
