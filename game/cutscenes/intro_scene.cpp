/*
 * Types out two lines of narration and then triggers the dog's roll. The typing of the first line
 * also drives the camera cut, through the callback given to line(). play() leaves the dialogue box
 * up, and stopped() hides it, even when the scene is cut short.
 */
#include "game/cutscenes/intro_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

namespace {
// The first line cuts to the other camera once this many characters are shown.
constexpr std::size_t cut_after = 61;
}  // namespace

bw::Sequence intro_scene::play() {
  co_await wait(wait1);

  kit::set_active(dialogue, true);
  clear();
  voice(0);
  // i counts from 0, so i == 60 is the 61st character. The cut comes after that character's wait,
  // about 5.5 seconds in (61 × 0.09); a shorter line never cuts.
  co_await line(0, 0.09f, [this](std::size_t i) {
    if (i == cut_after - 1) kit::set_active(cam, true);
  });

  kit::set_active(cam, false);
  clear();
  co_await line(1, 0.08f);
  co_await wait(0.08);

  trigger(dog, "roll");
}

void intro_scene::stopped() { kit::set_active(dialogue, false); }

void intro_scene::describe(bw::TypeBuilder<intro_scene>& t) {
  using S = intro_scene;
  describe_dialogue(t);
  t.field<&S::wait1>("wait1", "seconds before the narration");
  t.field<&S::cam>("cam", "camera shown from the 61st character of the first line to its end");
  t.field<&S::dog>("dog", "the dog's animation controller");
}

BW_REGISTER_TYPE(intro_scene);

}  // namespace brightwood
