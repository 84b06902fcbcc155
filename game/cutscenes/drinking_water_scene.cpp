/*
 * Stages a talk of four lines between two animated speakers, with the cameras cutting to whoever
 * speaks. Each turn sets the camera and the talker, starts the voice, types the line and holds it
 * for a second. Lines after the first call clear() beforehand, because line() only appends. The
 * same index goes to voice() and line(), so dialogues and audio_clips must stay in step.
 */
#include "game/cutscenes/drinking_water_scene.hpp"

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence drinking_water_scene::play() {
  enable(flower1, true);
  enable(flower2, true);
  co_await wait(wait1);

  kit::set_active(scene2, true);
  kit::set_active(cam1, false);
  co_await wait(wait2);

  kit::set_active(cam2, true);
  kit::set_active(cam4, false);
  kit::set_active(dialogue, true);
  kit::set_active(scene1, false);
  if (bw::Animator* d = dog.get()) d->object()->set_active(true);
  // The controller is swapped before talk(), so that talk() acts on the one the turtle speaks
  // with.
  if (bw::Animator* t = turtle.get()) t->set_controller(turtle2);
  talk(turtle, dog);
  voice(0);
  // The scene waits here until the whole line is typed: 50 characters at 0.06 seconds take 3
  // seconds.
  co_await line(0, 0.06f);
  co_await wait(1);

  clear();
  shot(cam2, cam3);
  talk(dog, turtle);
  voice(1);
  co_await line(1, 0.08f);
  co_await wait(1);

  clear();
  shot(cam3, cam2);
  talk(turtle, dog);
  voice(2);
  co_await line(2, 0.045f);
  co_await wait(1);

  clear();
  shot(cam2, cam3);
  talk(dog, turtle);
  voice(3);
  co_await line(3, 0.08f);
  co_await wait(1);

  // Runs a second after the last character, so the final line can be read before the box goes.
  kit::set_active(dialogue, false);
  kit::set_active(scene2, false);
  kit::set_active(scene3, false);
  kit::set_active(scene4, true);
}

void drinking_water_scene::describe(bw::TypeBuilder<drinking_water_scene>& t) {
  using S = drinking_water_scene;
  describe_dialogue(t);
  t.field<&S::scene1>("scene1", "set piece before the meeting");
  t.field<&S::scene2>("scene2", "the meeting at the water");
  t.field<&S::scene3>("scene3", "set piece switched off at the end");
  t.field<&S::scene4>("scene4", "set piece after the talk");
  t.field<&S::cam1>("cam1", "opening camera");
  t.field<&S::cam2>("cam2", "the turtle's camera");
  t.field<&S::cam3>("cam3", "the dog's camera");
  t.field<&S::cam4>("cam4", "camera switched off as the talk begins");
  t.field<&S::wait1>("wait1", "seconds before the meeting");
  t.field<&S::wait2>("wait2", "seconds before the first line");
  t.field<&S::dog>("dog", "the dog's animation controller");
  t.field<&S::turtle>("turtle", "the turtle's animation controller");
  t.field<&S::flower1>("flower1", "a flower's animation controller, enabled at the start");
  t.field<&S::flower2>("flower2", "the other flower's animation controller");
  t.field<&S::turtle2>("turtle2", "controller the turtle talks with");
}

BW_REGISTER_TYPE(drinking_water_scene);

}  // namespace brightwood
