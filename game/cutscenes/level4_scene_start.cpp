/*
 * Plays a sound for wait2 seconds, then wakes the dog and types one spoken line. The sound is
 * switched on and off through its object, and it goes off before voice(0) so that it does not run
 * under the speech.
 */
#include "game/cutscenes/level4_scene_start.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence level4_scene_start::play() {
  co_await wait(wait1);

  kit::set_active(audioS, true);
  co_await wait(wait2);

  set_bool(dog, "wake up", true);
  kit::set_active(dialogue, true);
  kit::set_active(audioS, false);
  voice(0);
  co_await line(0, 0.08f);
}

// play() ends with the box still showing, so the line stays readable until the scene is stopped.
void level4_scene_start::stopped() { kit::set_active(dialogue, false); }

void level4_scene_start::describe(bw::TypeBuilder<level4_scene_start>& t) {
  using S = level4_scene_start;
  describe_dialogue(t);
  t.field<&S::wait1>("wait1", "seconds before the sound");
  t.field<&S::wait2>("wait2", "seconds of the sound before the dog wakes");
  t.field<&S::dog>("dog", "the dog's animation controller");
  t.field<&S::audioS>("audioS", "the sound that wakes the dog");
}

BW_REGISTER_TYPE(level4_scene_start);

}  // namespace brightwood
