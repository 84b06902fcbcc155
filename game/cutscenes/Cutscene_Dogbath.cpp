/*
 * Runs the bath scene as one timed sequence: the saved dog is spawned, runs its own path, splashes
 * in, and the splash and fade then give way to shower and bubbles. The choice must be read before
 * place_dog() and path_for(), since both index their lists with it. The run lasts wait2 seconds,
 * whether or not the path's end has been reached.
 */
#include "game/cutscenes/Cutscene_Dogbath.hpp"

#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence Cutscene_Dogbath::play() {
  read_selected_dog();
  co_await wait(wait1);

  place_dog();
  run_along(path_for(WayPoint));
  co_await wait(wait2);

  set_bool(dog(), "StartRunning", false);
  // mover_of() gives null for a missing dog or one without a mover, and the scene then plays on.
  if (bw::SplineMover* m = mover_of(dog())) m->set_enabled(false);
  kit::set_active(Big_splash, true);
  kit::set_active(fade_in_out, true);
  co_await wait(wait3);

  kit::set_active(Big_splash, false);
  kit::set_active(Shower, true);
  kit::set_active(Bubbles, true);
  kit::set_active(Cutscene_camera, false);
  kit::set_active(fade_in_out, false);
}

void Cutscene_Dogbath::describe(bw::TypeBuilder<Cutscene_Dogbath>& t) {
  using S = Cutscene_Dogbath;
  describe_dog(t);
  t.field<&S::WayPoint>("WayPoint", "the run to the tub, one path per dog");
  t.field<&S::Shower>("Shower", "the shower");
  t.field<&S::Bubbles>("Bubbles", "the bubbles");
  t.field<&S::Big_splash>("Big_splash", "the splash as the dog lands");
  t.field<&S::fade_in_out>("fade_in_out", "the fade over the splash");
  t.field<&S::Cutscene_camera>("Cutscene_camera", "the scene's camera, off at the end");
  t.field<&S::wait1>("wait1", "seconds before the dog appears");
  t.field<&S::wait2>("wait2", "seconds of the run");
  t.field<&S::wait3>("wait3", "seconds of the splash");
}

BW_REGISTER_TYPE(Cutscene_Dogbath);

}  // namespace brightwood
