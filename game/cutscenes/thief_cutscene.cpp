/*
 * Runs a fixed timeline of object switches, with no state beyond its references. The purses swap
 * after 1 second, the set pieces swap at 2 seconds, and the gangster appears at 3.5 seconds, since
 * each wait adds to the ones before it.
 */
#include "game/cutscenes/thief_cutscene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence thief_cutscene::play() {
  co_await wait(1);

  kit::set_active(purse1, false);
  kit::set_active(purse2, true);
  co_await wait(1);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(1.5);

  kit::set_active(gangster, true);
}

void thief_cutscene::describe(bw::TypeBuilder<thief_cutscene>& t) {
  using S = thief_cutscene;
  t.field<&S::purse1>("purse1", "the purse in her hand (optional)");
  t.field<&S::purse2>("purse2", "the purse snatched (optional)");
  t.field<&S::gangster>("gangster", "the gangster");
  t.field<&S::scene1>("scene1", "first set piece (optional)");
  t.field<&S::scene2>("scene2", "second set piece (optional)");
}

BW_REGISTER_TYPE(thief_cutscene);

}  // namespace brightwood
