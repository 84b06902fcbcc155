/*
 * Starts a sequence on each enable that waits for delay and then moves the object under
 * new_parent.
 */
#include "game/actors/Change_parent.hpp"

#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Change_parent::on_enable() { start_sequence(reparent()); }

bw::Sequence Change_parent::reparent() {
  co_await bw::wait(delay);
  // new_parent is read after the wait, so one assigned during the delay still counts.
  object()->set_parent(new_parent.get(), true);
}

void Change_parent::describe(bw::TypeBuilder<Change_parent>& t) {
  t.field<&Change_parent::delay>("delay", "seconds before the move");
  t.field<&Change_parent::new_parent>("new_parent", "the new parent (none: the scene root)");
}

BW_REGISTER_TYPE(Change_parent);

}  // namespace brightwood
