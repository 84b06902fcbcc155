/*
 * Swaps one object for another shortly after the player arrives, using a single timed sequence.
 */
#include "game/levels/MomTask1.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void MomTask1::on_trigger_enter(const bw::Contact& other) {
  if (kit::is_player(other)) start_sequence(handover());
}

bw::Sequence MomTask1::handover() {
  co_await bw::wait(0.7);
  levels::switch_off_volumes(object());
  // The waits add up: 0.7 + 0.3 = 1 s to the hiding, plus 0.4 = 1.4 s to the showing. The field
  // texts in describe() quote these sums, so change them together.
  co_await bw::wait(0.3);
  kit::set_active(Itemtohide, false);
  co_await bw::wait(0.4);
  kit::set_active(Itemtoshow, true);
}

void MomTask1::describe(bw::TypeBuilder<MomTask1>& t) {
  t.field<&MomTask1::Itemtohide>("Itemtohide", "switched off 1 s after arrival");
  t.field<&MomTask1::Itemtoshow>("Itemtoshow", "switched on 1.4 s after arrival");
}

BW_REGISTER_TYPE(MomTask1);

}  // namespace brightwood
