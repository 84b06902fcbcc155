/*
 * Chains the set pieces of the spilt cake on timers from the scene data, then types one spoken
 * line and hands the view from cam1 to cam2. The pieces overlap in places: scene3 joins scene2
 * until both go off for scene4, and scene4 stays on beside scene5 until the dialogue begins.
 */
#include "game/cutscenes/cake_level_endscene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

namespace {
// Switches off just the first child and leaves the parent on; an unset reference or a parent
// without children is skipped.
void first_child_off(const bw::Ref<bw::Object>& o) {
  if (bw::Object* p = o.get())
    if (bw::Object* c = p->child(0)) c->set_active(false);
}
}  // namespace

bw::Sequence cake_level_endscene::play() {
  co_await wait(wait1);

  off(scene1);
  on(scene2);
  co_await wait(1);

  on(audio_kick);
  // A larger wait2 brings the next step closer to the kick sound: 0.3 leaves a pause of 0.7
  // seconds, and 1 or more leaves none.
  if (1 - wait2 > 0) co_await wait(1 - wait2);

  first_child_off(scene2);
  on(scene3);
  enable(bowl, true);
  co_await wait(wait3);

  on(cake_spilt);
  co_await wait(wait4);

  off(scene2);
  off(scene3);
  on(scene4);
  co_await wait(wait5);

  first_child_off(scene2);
  on(scene5);
  co_await wait(4);

  on(dialogue);
  off(scene4);
  // Started before the text because voice does not wait for the clip, so sound and typing run
  // together.
  voice(0);
  // At 0.045 seconds a character, a line of 40 characters takes about 1.8 seconds.
  co_await line(0, 0.045f);
  co_await wait(1);

  on(dog);
  off(dialogue);
  shot(cam1, cam2);
}

void cake_level_endscene::describe(bw::TypeBuilder<cake_level_endscene>& t) {
  using S = cake_level_endscene;
  describe_dialogue(t);
  t.field<&S::scene1>("scene1", "opening set piece");
  t.field<&S::scene2>("scene2", "the kick; its first child is switched off twice");
  t.field<&S::scene3>("scene3", "the bowl flying");
  t.field<&S::scene4>("scene4", "the spilt cake");
  t.field<&S::scene5>("scene5", "the closing set piece");
  t.field<&S::cam1>("cam1", "the scene's camera");
  t.field<&S::cam2>("cam2", "camera after the scene");
  t.field<&S::wait1>("wait1", "seconds before the scene starts");
  t.field<&S::wait2>("wait2", "taken off the second after the kick sound");
  t.field<&S::wait3>("wait3", "seconds before the cake spills");
  t.field<&S::wait4>("wait4", "seconds before the mess is shown");
  t.field<&S::wait5>("wait5", "seconds before the closing set piece");
  t.field<&S::cake_spilt>("cake_spilt", "the spilt cake");
  t.field<&S::dog>("dog", "the dog, back at the end");
  t.field<&S::audio_kick>("audio_kick", "the kick's sound");
  t.field<&S::bowl>("bowl", "the bowl's animation controller, enabled with the kick");
}

}  // namespace brightwood
