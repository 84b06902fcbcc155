/*
 * Shows the scratches at start and, when showBandage is set, runs a timed swap to the bandage on
 * enabling. With showBandage off, enabling starts nothing and the scratches stay.
 */
#include "game/cutscenes/showScratches.hpp"

#include "game/cutscenes/cutscene_steps.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void showScratches::start() { kit::set_active(Scratches, true); }

void showScratches::on_enable() {
  if (showBandage) start_sequence(bandage_after_delay());
}

bw::Sequence showScratches::bandage_after_delay() {
  // The wait comes before both switches, so scratches and bandage change over together.
  co_await bw::wait(delay);
  kit::set_active(Scratches, false);
  kit::set_active(bandage, true);
}

void showScratches::describe(bw::TypeBuilder<showScratches>& t) {
  using S = showScratches;
  t.field<&S::Scratches>("Scratches", "the scratches");
  t.field<&S::bandage>("bandage", "the bandage that replaces them (optional)");
  t.field<&S::delay>("delay", "seconds before the bandage");
  t.field<&S::showBandage>("showBandage", "swap the scratches for the bandage when enabled");
}

BW_REGISTER_TYPE(showScratches);

}  // namespace brightwood
