/*
 * Plays the kitten's opening as one timed sequence: the first set piece gives way to the second,
 * the kitten joins it half a second later, and the second set piece goes at the end.
 */
#include "game/cutscenes/CutSceneForFirst.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence CutSceneForFirst::play() {
  co_await wait(delay1);

  kit::set_active(scene1, false);
  kit::set_active(sceen2, true);
  co_await wait(0.5);

  // With delays of 3 and 2 the kitten appears at about 3.5 seconds and the sequence ends at about
  // 5.5.
  kit::set_active(kitty, true);
  co_await wait(delay2);

  kit::set_active(sceen2, false);
}

void CutSceneForFirst::describe(bw::TypeBuilder<CutSceneForFirst>& t) {
  using S = CutSceneForFirst;
  t.field<&S::scene1>("scene1", "first set piece");
  t.field<&S::sceen2>("sceen2", "second set piece");
  t.field<&S::kitty>("kitty", "the kitten");
  t.field<&S::delay1>("delay1", "seconds of the first set piece");
  t.field<&S::delay2>("delay2", "seconds of the kitten's shot");
}

BW_REGISTER_TYPE(CutSceneForFirst);

}  // namespace brightwood
