/*
 * Plays three set pieces in turn, with a burst of particles inside the second. Scene data sets the
 * opening wait, the first piece's length and the tail of the second; the particle timing is fixed
 * here. The last piece is left on when the sequence ends.
 */
#include "game/cutscenes/cutscene_level2start.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence cutscene_level2start::play() {
  co_await wait(wait1);

  kit::set_active(scene1, true);
  co_await wait(wait2);

  kit::set_active(cam1, false);
  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  // The second piece lasts 1.8 + 2.2 + wait3 seconds, so a wait3 of 1 keeps it on for 5, with the
  // particles showing from 1.8 to 4.
  co_await wait(1.8);

  kit::set_active(spices_particles, true);
  co_await wait(2.2);

  kit::set_active(spices_particles, false);
  co_await wait(wait3);

  kit::set_active(scene2, false);
  kit::set_active(scene3, true);
}

void cutscene_level2start::describe(bw::TypeBuilder<cutscene_level2start>& t) {
  using S = cutscene_level2start;
  t.field<&S::scene1>("scene1", "first set piece");
  t.field<&S::scene2>("scene2", "second set piece");
  t.field<&S::scene3>("scene3", "last set piece");
  t.field<&S::cam1>("cam1", "opening camera");
  t.field<&S::spices_particles>("spices_particles", "the spice puff");
  t.field<&S::wait1>("wait1", "seconds before the first set piece");
  t.field<&S::wait2>("wait2", "seconds of the first set piece");
  t.field<&S::wait3>("wait3", "seconds after the spices");
}

BW_REGISTER_TYPE(cutscene_level2start);

}  // namespace brightwood
