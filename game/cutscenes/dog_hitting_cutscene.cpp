/*
 * Plays a timed accident: the chosen dog is copied into the scene, sent down its own path and laid
 * down, and then a fade covers the change of set pieces. play() runs from top to bottom as one
 * sequence, and the wait fields carry nearly all of its timing. Nothing here asks the mover
 * whether the run is over, so wait2 has to fit the length of the path.
 */
#include "game/cutscenes/dog_hitting_cutscene.hpp"

#include "game/cutscenes/showScratches.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence dog_hitting_cutscene::play() {
  read_selected_dog();
  co_await wait(wait1);

  place_dog();
  // selectedDog picks both the template and the path, so WayPoint must keep the order of Mydogs:
  // dog 2 is a copy of Mydogs[2] and runs along WayPoint[2].
  run_along(path_for(WayPoint));
  co_await wait(wait2);

  set_bool(dog(), "StartRunning", false);
  set_bool(dog(), "Lie", true);
  // The component sits on the copy, so it can only be looked up after place_dog(); without a dog
  // the step is skipped.
  if (auto* s = dog() != nullptr ? dog()->get_in_children<showScratches>(true) : nullptr) s->set_enabled(true);
  co_await wait(wait3);

  // The fade goes on in the same step as the swap and stays for one more second.
  kit::set_active(fade_in_out, true);
  kit::set_active(blood, true);
  kit::set_active(scene1, false);
  kit::set_active(Boy_throw, false);
  kit::set_active(scene2, true);
  co_await wait(1);

  kit::set_active(fade_in_out, false);
  co_await wait(wait4);

  kit::set_active(Dog_Enabler, true);
  kit::set_active(female, true);
}

void dog_hitting_cutscene::describe(bw::TypeBuilder<dog_hitting_cutscene>& t) {
  using S = dog_hitting_cutscene;
  describe_dog(t);
  t.field<&S::WayPoint>("WayPoint", "the dog's run, one path per dog");
  t.field<&S::blood>("blood", "the blood on the road");
  t.field<&S::fade_in_out>("fade_in_out", "the fade after the hit");
  t.field<&S::female>("female", "the woman who helps");
  t.field<&S::Dog_Enabler>("Dog_Enabler", "switched on at the end (optional)");
  t.field<&S::Boy_throw>("Boy_throw", "the son throwing, hidden after the hit (optional)");
  t.field<&S::scene1>("scene1", "set piece of the run");
  t.field<&S::scene2>("scene2", "set piece after the hit");
  t.field<&S::wait1>("wait1", "seconds before the dog runs");
  t.field<&S::wait2>("wait2", "seconds of the run");
  t.field<&S::wait3>("wait3", "seconds the dog lies before the fade");
  t.field<&S::wait4>("wait4", "seconds before the woman comes");
}

BW_REGISTER_TYPE(dog_hitting_cutscene);

}  // namespace brightwood
