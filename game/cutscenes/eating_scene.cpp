/*
 * Waits a fifth of a second, then places a copy of the chosen dog and starts the eating animation
 * on that copy.
 */
#include "game/cutscenes/eating_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence eating_scene::play() {
  read_selected_dog();
  co_await wait(0.2);

  set_bool(place_dog(), "Eating", true);
}

// The scene adds no fields of its own to the dog fields.
void eating_scene::describe(bw::TypeBuilder<eating_scene>& t) { describe_dog(t); }

BW_REGISTER_TYPE(eating_scene);

}  // namespace brightwood
