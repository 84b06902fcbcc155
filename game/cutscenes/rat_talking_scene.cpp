/*
 * Plays a fixed conversation of five beats after wait1 seconds. Each beat picks a shot, sets who
 * talks to whom, and starts a voice before running the text line of the same index. One second
 * passes between beats, and clear() comes before each later line.
 */
#include "game/cutscenes/rat_talking_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence rat_talking_scene::play() {
  co_await wait(wait1);

  shot(cam1, cam2);
  kit::set_active(dialogue, true);
  talk(rat, dog);
  voice(0);
  co_await line(0, 0.06f);
  co_await wait(1);

  clear();
  // The first camera of a shot is the second of the shot before it, giving cam1, cam2, cam3, cam2,
  // cam3, cam2; moving a beat means changing its neighbours too.
  shot(cam2, cam3);
  talk(dog, rat);
  voice(1);
  co_await line(1, 0.045f);
  co_await wait(1);

  clear();
  shot(cam3, cam2);
  talk(rat, dog);
  voice(2);
  co_await line(2, 0.055f);
  co_await wait(1);

  clear();
  shot(cam2, cam3);
  talk(dog, rat);
  voice(3);
  co_await line(3, 0.045f);
  co_await wait(1);

  clear();
  shot(cam3, cam2);
  talk(rat, dog);
  voice(4);
  co_await line(4, 0.055f);
}

void rat_talking_scene::describe(bw::TypeBuilder<rat_talking_scene>& t) {
  using S = rat_talking_scene;
  describe_dialogue(t);
  t.field<&S::cam1>("cam1", "opening camera");
  t.field<&S::cam2>("cam2", "the rat's camera");
  t.field<&S::cam3>("cam3", "the dog's camera");
  t.field<&S::wait1>("wait1", "seconds before the first line");
  t.field<&S::dog>("dog", "the dog's animation controller");
  t.field<&S::rat>("rat", "the rat's animation controller");
}

BW_REGISTER_TYPE(rat_talking_scene);

}  // namespace brightwood
