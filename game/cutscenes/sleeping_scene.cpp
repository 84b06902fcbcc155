/*
 * Reads which dog was selected, waits 0.2 seconds, then places that dog and sets "Sit" on the
 * animator place_dog() returns.
 */
#include "game/cutscenes/sleeping_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence sleeping_scene::play() {
  read_selected_dog();
  co_await wait(0.2);

  set_bool(place_dog(), "Sit", true);
}

void sleeping_scene::describe(bw::TypeBuilder<sleeping_scene>& t) { describe_dog(t); }

BW_REGISTER_TYPE(sleeping_scene);

}  // namespace brightwood
