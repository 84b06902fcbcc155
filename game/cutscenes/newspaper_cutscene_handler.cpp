/*
 * Shows three shots in turn by switching their objects on and off, with a fade over the first
 * change. The times are fixed and add up to 5.8 seconds (3 + 0.1 + 1 + 0.7 + 1).
 */
#include "game/cutscenes/newspaper_cutscene_handler.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence newspaper_cutscene_handler::play() {
  kit::set_active(cycle_move, true);
  co_await wait(3);

  // The fade gets a tenth of a second before the shots change beneath it.
  kit::set_active(fade_in_out, true);
  co_await wait(0.1);

  kit::set_active(cycle_move, false);
  kit::set_active(man_newspaper, true);
  co_await wait(1);

  kit::set_active(fade_in_out, false);
  co_await wait(0.7);

  kit::set_active(man_newspaper, false);
  kit::set_active(newspaper_throw, true);
  co_await wait(1);

  // Must stay the last step, because deactivating the object ends this sequence.
  object()->set_active(false);
}

void newspaper_cutscene_handler::describe(bw::TypeBuilder<newspaper_cutscene_handler>& t) {
  using S = newspaper_cutscene_handler;
  t.field<&S::cycle_move>("cycle_move", "the paper boy riding in (optional)");
  t.field<&S::man_newspaper>("man_newspaper", "the man with the paper (optional)");
  t.field<&S::newspaper_throw>("newspaper_throw", "the throw (optional)");
  t.field<&S::fade_in_out>("fade_in_out", "the fade between the shots");
}

BW_REGISTER_TYPE(newspaper_cutscene_handler);

}  // namespace brightwood
