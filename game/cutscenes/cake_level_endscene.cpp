/*
 * Steps through five set pieces by switching objects on and off between timed waits, then types
 * one spoken line and hands the view from cam1 to cam2. Since the pieces overlap, the order of
 * switches matters: scene2 stays on under scene3 until scene4 replaces both, and scene5 joins
 * scene4 before the dialogue. scene1 is only switched off, so it must be on already.
 */
#include "game/cutscenes/cake_level_endscene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

namespace {
// Does nothing when the reference is empty or the object has no first child.
void first_child_off(const bw::Ref<bw::Object>& o) {
  if (bw::Object* p = o.get())
    if (bw::Object* c = p->child(0)) c->set_active(false);
}
}  // namespace

bw::Sequence cake_level_endscene::play() {
  co_await wait(wait1);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(1);

  kit::set_active(audio_kick, true);
  // wait2 shortens a one-second gap: 0.25 leaves 0.75 seconds, while 1 or more skips the wait
  // altogether.
  if (1 - wait2 > 0) co_await wait(1 - wait2);

  first_child_off(scene2);
  kit::set_active(scene3, true);
  enable(bowl, true);
  co_await wait(wait3);

  kit::set_active(cake_spilt, true);
  co_await wait(wait4);

  kit::set_active(scene2, false);
  kit::set_active(scene3, false);
  kit::set_active(scene4, true);
  co_await wait(wait5);

  first_child_off(scene2);
  kit::set_active(scene5, true);
  co_await wait(4);

  kit::set_active(dialogue, true);
  kit::set_active(scene4, false);
  // The clip loops, so voice() goes first and line() stops it once the text is out. At 0.045
  // seconds per English character, a 40-character line takes about 1.8 seconds in any language.
  voice(0);
  co_await line(0, 0.045f);
  co_await wait(1);

  kit::set_active(dog, true);
  kit::set_active(dialogue, false);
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

BW_REGISTER_TYPE(cake_level_endscene);

}  // namespace brightwood
