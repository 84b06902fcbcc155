#pragma once
#include <string>
#include <vector>

#include "game/cutscenes/cutscene_steps.hpp"

namespace bw {
class Button;
}

namespace brightwood {

// The son trains the chosen dog: the player picks a command and confirms it, the boy shows it
// and the dog does it; after the third command (walking off along its path) the level is won.
class training_cutscene : public DogScene {
 public:
  std::vector<bw::Ref<bw::Button>> objects_imgs;
  bw::Ref<bw::Object> Dialoge_panel, ok_btn, Main_Character, Main_Camera;
  bw::Ref<bw::Animator> anim_boy;
  bw::Ref<bw::Object> WayPoint;
  int sel = 0;
  int count = 0;
  std::string anim_name;

  void object_clicked(int i);
  void ok_button_press();
  void dialog_set();

  static void describe(bw::TypeBuilder<training_cutscene>& t);

 protected:
  bw::Sequence play() override;

 private:
  bw::Sequence wait_for_anim(std::string name);
};

}  // namespace brightwood
