#include "game/cutscenes/pet_end_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence pet_end_scene::play() {
  co_await wait(wait1);

  kit::set_active(dialogue, true);
  clear();
  voice(0);
  co_await line(0, 0.08f);
}

void pet_end_scene::stopped() { kit::set_active(dialogue, false); }

void pet_end_scene::describe(bw::TypeBuilder<pet_end_scene>& t) {
  describe_dialogue(t);
  t.field<&pet_end_scene::wait1>("wait1", "seconds before the line");
}

BW_REGISTER_TYPE(pet_end_scene);

}  // namespace brightwood
