/*
 * Plays a homecoming in two spoken parts, one at the door and one around the gift, with the
 * walking controls hidden. play() hides the controls and stopped() brings them back, so they
 * return even when the scene is cut short. They do not return when play() runs out, only when the
 * scene is stopped. The dialogue box is shown and hidden around each line.
 */
#include "game/cutscenes/level4_dad_came_scene.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence level4_dad_came_scene::play() {
  // Done before the first wait, so the controls are already gone during wait1.
  if (Gameplay_Script_Handler* g = controller(*this, "hide_third_person_control")) g->hide_third_person_control();
  co_await wait(wait1);

  // The mover is found through the animator's object. It is stopped and disabled before the
  // animation is triggered, so the mother does not slide along her path while she opens the door.
  if (bw::SplineMover* m = mover_of(mom ? mom->object() : nullptr)) {
    m->stop();
    m->set_enabled(false);
  }
  trigger(mom, "open");
  co_await wait(wait2);

  set_bool(door, "outside_open", true);
  kit::set_active(door_sound, true);
  co_await wait(wait3);

  kit::set_active(dad, true);
  kit::set_active(dialogue, true);
  voice(0);
  clear();
  co_await line(0, 0.08f);

  // The opening parameter is cleared in the same step as the closing one is set, so the door is
  // not told to do both.
  set_bool(door, "outside_open", false);
  set_bool(door, "close_outside", true);
  // door_sound has been active since the door opened, so its source is played directly to sound
  // again.
  if (bw::AudioSource* s = door_sound ? door_sound->get<bw::AudioSource>() : nullptr) s->play();
  kit::set_active(dialogue, false);
  co_await wait(1);

  kit::set_active(scene1, false);
  kit::set_active(scene2, true);
  co_await wait(1);

  kit::set_active(gift_sound, true);
  // wait4 shortens a pause of one second: 0.3 leaves 0.7 seconds, and 1 or more skips the pause.
  if (1 - wait4 > 0) co_await wait(1 - wait4);

  if (bw::Animator* a = animator_of(cat.get())) a->set_enabled(true);
  trigger(dog, "success");
  trigger(kid, "happy");
  kit::set_active(dialogue, true);
  clear();
  voice(1);
  co_await line(1, 0.08f);
  co_await wait(wait5);

  kit::set_active(dialogue, false);
}

// Hides the box as well, since the scene can be ended while a line is still being typed.
void level4_dad_came_scene::stopped() {
  kit::set_active(dialogue, false);
  if (Gameplay_Script_Handler* g = controller(*this, "loadThirdPersonControls")) g->loadThirdPersonControls();
}

void level4_dad_came_scene::describe(bw::TypeBuilder<level4_dad_came_scene>& t) {
  using S = level4_dad_came_scene;
  describe_dialogue(t);
  t.field<&S::scene1>("scene1", "set piece at the door");
  t.field<&S::scene2>("scene2", "set piece with the gift");
  t.field<&S::wait1>("wait1", "seconds before the mother goes to the door");
  t.field<&S::wait2>("wait2", "seconds before the door opens");
  t.field<&S::wait3>("wait3", "seconds before the father comes in");
  t.field<&S::wait4>("wait4", "taken off the second after the gift sound");
  t.field<&S::wait5>("wait5", "seconds the last line stays");
  t.field<&S::mom>("mom", "the mother's animation controller; her path stops at the door");
  t.field<&S::door>("door", "the door's animation controller");
  t.field<&S::dog>("dog", "the dog's animation controller");
  t.field<&S::kid>("kid", "the son's animation controller");
  t.field<&S::dad>("dad", "the father");
  t.field<&S::cat>("cat", "the cat; its animation controller is enabled with the gift");
  t.field<&S::door_sound>("door_sound", "door sound with an audio source, played again as the door closes");
  t.field<&S::gift_sound>("gift_sound", "the gift's sound");
}

BW_REGISTER_TYPE(level4_dad_came_scene);

}  // namespace brightwood
