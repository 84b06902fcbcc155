/*
 * After 0.2 seconds, spawns the saved dog and starts it on its path, then ends without waiting for
 * the run. The spawn and the path both use the index read first.
 */
#include "game/cutscenes/Cutscene_park.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence Cutscene_park::play() {
  read_selected_dog();
  co_await wait(0.2);

  place_dog();
  run_along(path_for(WayPoint));
}

void Cutscene_park::describe(bw::TypeBuilder<Cutscene_park>& t) {
  describe_dog(t);
  t.field<&Cutscene_park::WayPoint>("WayPoint", "the run through the park, one path per dog");
}

BW_REGISTER_TYPE(Cutscene_park);

}  // namespace brightwood
