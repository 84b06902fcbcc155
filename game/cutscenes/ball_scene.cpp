/*
 * Shows three set pieces in turn, two seconds for the first and 1.2 for the second; the third
 * stays on. scene1 is never switched on here, so it has to be active beforehand.
 */
#include "game/cutscenes/ball_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence ball_scene::play() {
  co_await wait(2);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(1.2);

  kit::set_active(scene2, false);
  kit::set_active(scene3, true);
}

void ball_scene::describe(bw::TypeBuilder<ball_scene>& t) {
  using S = ball_scene;
  t.field<&S::scene1>("scene1", "first set piece");
  t.field<&S::scene2>("scene2", "second set piece");
  t.field<&S::scene3>("scene3", "last set piece");
}

BW_REGISTER_TYPE(ball_scene);

}  // namespace brightwood
