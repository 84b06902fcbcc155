/*
 * The player's entry starts a sequence that switches the point's volumes off after 0.7 s and
 * reveals the next object 0.3 s later, 1 s after arrival in all.
 */
#include "game/levels/MomTask3.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void MomTask3::on_trigger_enter(const bw::Contact& other) {
  if (kit::is_player(other)) start_sequence(handover());
}

bw::Sequence MomTask3::handover() {
  co_await bw::wait(0.7);
  levels::switch_off_volumes(object());
  co_await bw::wait(0.3);
  kit::set_active(Itemtoshow, true);
}

void MomTask3::describe(bw::TypeBuilder<MomTask3>& t) {
  t.field<&MomTask3::Itemtoshow>("Itemtoshow", "switched on 1 s after arrival");
}

BW_REGISTER_TYPE(MomTask3);

}  // namespace brightwood
