/*
 * Runs a lesson of three commands with the selected dog. play() hides the walking character and
 * camera, places the dog and opens the command panel; object_clicked records a choice in sel, and
 * ok_button_press turns it into an animation name and starts wait_for_anim. That sequence shows
 * the command on the boy, then on the dog, and uses count to choose between reopening the panel
 * and completing the level.
 */
#include "game/cutscenes/training_cutscene.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/anim/animator.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/button.hpp"

namespace brightwood {

using namespace cutscene;

bw::Sequence training_cutscene::play() {
  read_selected_dog();
  co_await wait(0.2);

  kit::set_active(Main_Character, false);
  kit::set_active(Main_Camera, false);
  place_dog();
  co_await wait(2);

  kit::set_active(Dialoge_panel, true);
}

void training_cutscene::object_clicked(int i) {
  // The choice is only remembered here; nothing is performed until ok_button_press reads sel.
  sel = i;
  kit::set_active(ok_btn, true);
}

void training_cutscene::ok_button_press() {
  count += 1;
  switch (sel) {
    case 1:
      anim_name = "Stand";
      break;
    case 2:
      anim_name = "Sit";
      break;
    case 3:
      kit::set_active(Dialoge_panel, false);
      anim_name = "StartWalking";
      break;
    default:
      return;
  }
  start_sequence(wait_for_anim(anim_name));
}

// The name is taken by value because the sequence outlives the call that started it and needs its
// own copy across the waits, whatever anim_name becomes.
bw::Sequence training_cutscene::wait_for_anim(std::string name) {
  set_bool(anim_boy, name.c_str(), true);
  co_await wait(1);

  set_bool(dog(), name.c_str(), true);
  // count was raised before this sequence started, so 3 means the third confirmed command is the
  // one running.
  if (count == 3)
    if (bw::SplineMover* m = mover_of(dog())) {
      m->set_path(WayPoint.get());
      m->set_enabled(true);
    }
  co_await wait(2.5);

  set_bool(dog(), name.c_str(), false);
  set_bool(anim_boy, name.c_str(), false);
  if (count < 3) {
    dialog_set();
    kit::set_active(Dialoge_panel, true);
  } else if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) {
    g->level_complete_dailoug(0.5f);
  }
}

void training_cutscene::dialog_set() {
  kit::set_active(ok_btn, false);
  // Only the next command of the lesson can be chosen.
  const std::size_t next = count == 1 ? 0 : count == 2 ? 2 : objects_imgs.size();
  // A count of 1 leaves button 0 usable and 2 leaves button 2; other counts give size() and return
  // with the buttons unchanged.
  if (next >= objects_imgs.size()) return;
  for (const auto& b : objects_imgs)
    if (bw::Button* button = b.get()) button->interactable = false;
  if (bw::Button* button = objects_imgs[next].get()) button->interactable = true;
}

void training_cutscene::describe(bw::TypeBuilder<training_cutscene>& t) {
  using S = training_cutscene;
  describe_dog(t);
  t.field<&S::objects_imgs>("objects_imgs", "the command buttons");
  t.field<&S::Dialoge_panel>("Dialoge_panel", "the command panel");
  t.field<&S::ok_btn>("ok_btn", "the confirm button");
  t.field<&S::Main_Character>("Main_Character", "the walking character, hidden for the lesson");
  t.field<&S::Main_Camera>("Main_Camera", "the walking camera, hidden for the lesson");
  t.field<&S::anim_boy>("anim_boy", "the son's animation controller");
  t.field<&S::WayPoint>("WayPoint", "the dog's walk after the third command");
  t.handler<&S::object_clicked>("object_clicked");
  t.handler<&S::ok_button_press>("ok_button_press");
  t.handler<&S::dialog_set>("dialog_set");
}

BW_REGISTER_TYPE(training_cutscene);

}  // namespace brightwood
