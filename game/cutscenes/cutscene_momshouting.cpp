/*
 * Hides the walking mother and the plate, then plays four voiced lines, cutting between cam2 and
 * cam3 as the speaker changes. The scene expects four entries in both dialogues and audio_clips; a
 * missing one is logged and skipped.
 */
#include "game/cutscenes/cutscene_momshouting.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence cutscene_momshouting::play() {
  kit::set_active(mom, false);
  kit::set_active(plate, false);
  co_await wait(wait1);

  // Her path may still be running when wait1 is over, so it is stopped before the shouting starts.
  if (bw::SplineMover* m = mover_of(mom2.get())) m->stop();
  kit::set_active(sound, true);
  set_bool(anim, "shouting", true);
  kit::set_active(dialogue, true);
  shot(cam1, cam2);
  voice(0);
  // line() adds to whatever the box already holds, so each line needs a clear() before it.
  clear();
  co_await line(0, 0.045f);
  co_await wait(1);

  clear();
  shot(cam2, cam3);
  voice(1);
  // Slower than the line before: 20 characters take 2 seconds at 0.1, against 0.9 at 0.045.
  co_await line(1, 0.1f);
  co_await wait(1);

  clear();
  shot(cam3, cam2);
  voice(2);
  co_await line(2, 0.04f);
  co_await wait(1);

  clear();
  shot(cam2, cam3);
  voice(3);
  co_await line(3, 0.1f);

  // No wait comes after the last line, so the dog reacts as soon as it is fully typed.
  set_bool(dog_anim, "failure", true);
}

void cutscene_momshouting::describe(bw::TypeBuilder<cutscene_momshouting>& t) {
  using S = cutscene_momshouting;
  describe_dialogue(t);
  t.field<&S::mom>("mom", "the walking mother, hidden as the scene starts");
  t.field<&S::plate>("plate", "the plate, hidden as the scene starts");
  t.field<&S::mom2>("mom2", "the mother of the scene; her path stops when she shouts");
  t.field<&S::sound>("sound", "the shouting sound");
  t.field<&S::cam1>("cam1", "opening camera");
  t.field<&S::cam2>("cam2", "the mother's camera");
  t.field<&S::cam3>("cam3", "the dog's camera");
  t.field<&S::wait1>("wait1", "seconds before she shouts");
  t.field<&S::anim>("anim", "the mother's animation controller");
  t.field<&S::dog_anim>("dog_anim", "the dog's animation controller");
}

BW_REGISTER_TYPE(cutscene_momshouting);

}  // namespace brightwood
