/*
 * Steps through three shots on fixed timings, about 5.8 seconds in total, and then deactivates its
 * own object.
 */
#include "game/cutscenes/newspaper_cutscene_handler.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence newspaper_cutscene_handler::play() {
  on(cycle_move);
  co_await wait(3);

  on(fade_in_out);
  co_await wait(0.1);

  // The fade has been on for 0.1 seconds when the shots change, and it stays for another second.
  off(cycle_move);
  on(man_newspaper);
  co_await wait(1);

  off(fade_in_out);
  co_await wait(0.7);

  off(man_newspaper);
  on(newspaper_throw);
  co_await wait(1);

  // Must remain the last step, because deactivating the object ends this sequence.
  object()->set_active(false);
}

void newspaper_cutscene_handler::describe(bw::TypeBuilder<newspaper_cutscene_handler>& t) {
  using S = newspaper_cutscene_handler;
  t.field<&S::cycle_move>("cycle_move", "the paper boy riding in (optional)");
  t.field<&S::man_newspaper>("man_newspaper", "the man with the paper (optional)");
  t.field<&S::newspaper_throw>("newspaper_throw", "the throw (optional)");
  t.field<&S::fade_in_out>("fade_in_out", "the fade between the shots");
}

}  // namespace brightwood
