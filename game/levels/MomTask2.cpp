/*
 * The player's arrival shows the pick-up button at once and starts handover(), which does the rest
 * on a timer: first the point's volumes go off, then the gift and the old object give way to the
 * next object and the trail.
 */
#include "game/levels/MomTask2.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void MomTask2::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  kit::set_active(pickup_btn, true);
  start_sequence(handover());
}

bw::Sequence MomTask2::handover() {
  co_await bw::wait(0.7);
  levels::switch_off_volumes(object());
  co_await bw::wait(0.3);
  // The waits add up to 0.7 + 0.3 + 0.8 = 1.8 s, the figure quoted in describe(), so change both
  // together.
  co_await bw::wait(0.8);
  kit::set_active(gift2, false);
  kit::set_active(Itemtoshow, true);
  kit::set_active(Footpair, true);
  kit::set_active(Itemtohide, false);
}

void MomTask2::describe(bw::TypeBuilder<MomTask2>& t) {
  t.field<&MomTask2::Itemtohide>("Itemtohide", "switched off 1.8 s after arrival");
  t.field<&MomTask2::Itemtoshow>("Itemtoshow", "switched on 1.8 s after arrival");
  t.field<&MomTask2::gift2>("gift2", "the gift, switched off 1.8 s after arrival");
  t.field<&MomTask2::Footpair>("Footpair", "trail on, switched on 1.8 s after arrival");
  t.field<&MomTask2::pickup_btn>("pickup_btn", "pick-up button shown on arrival (optional)");
}

BW_REGISTER_TYPE(MomTask2);

}  // namespace brightwood
