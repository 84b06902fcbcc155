#include "game/cutscenes/level2_endingScene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence level2_endingScene::play() {
  co_await wait(wait1);

  kit::set_active(cam3, true);
  co_await wait(wait2);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(wait3);

  shot(cam2, cam1);
  kit::set_active(dialogue, true);
  voice(0);
  co_await line(0, 0.045f);
  co_await wait(1);

  clear();
  shot(cam1, cam2);
  voice(1);
  // The second speaker is typed more slowly: 30 characters take 2.1 seconds here, against 1.35 at
  // 0.045.
  co_await line(1, 0.07f);
  co_await wait(1);

  clear();
  shot(cam2, cam1);
  voice(2);
  co_await line(2, 0.045f);

  // No pause comes first: the animation changes as soon as the last character has had its wait.
  set_bool(dog_anim, "failure", true);
}

void level2_endingScene::describe(bw::TypeBuilder<level2_endingScene>& t) {
  using S = level2_endingScene;
  describe_dialogue(t);
  t.field<&S::scene1>("scene1", "set piece before the talk");
  t.field<&S::scene2>("scene2", "set piece of the talk");
  t.field<&S::cam1>("cam1", "first speaker's camera");
  t.field<&S::cam2>("cam2", "second speaker's camera");
  t.field<&S::cam3>("cam3", "opening camera");
  t.field<&S::wait1>("wait1", "seconds before the opening camera");
  t.field<&S::wait2>("wait2", "seconds before the set pieces change");
  t.field<&S::wait3>("wait3", "seconds before the first line");
  t.field<&S::dog_anim>("dog_anim", "the dog's animation controller");
}

BW_REGISTER_TYPE(level2_endingScene);

}  // namespace brightwood
