/*
 * Looks up its manager once on creation; when the player enters, it reports to that manager and
 * then switches its own object off.
 */
#include "game/levels/checkPointIActive.hpp"

#include "game/levels/checkPointManger.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void checkPointIActive::awake() {
  // A marker without a parent keeps manager unset; it still vanishes when passed, but nothing is
  // logged.
  if (object()->parent() != nullptr) manager = object()->parent()->get_in_parent<checkPointManger>();
}

void checkPointIActive::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  if (checkPointManger* m = manager.get()) m->NextCheckpoint();
  object()->set_active(false);
}

void checkPointIActive::describe(bw::TypeBuilder<checkPointIActive>&) {}

BW_REGISTER_TYPE(checkPointIActive);

}  // namespace brightwood
