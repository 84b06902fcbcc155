#pragma once
#include <string>
#include <vector>

#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Animator;
class Button;
}  // namespace bw

namespace brightwood {

// The bath: soap, shampoo and a towel are chosen in turn and each is used in a five-second
// animation of the mother figure; the third confirmation completes the level. A confirmation
// counts only for the item in hand, once per item, and not while an animation runs.
class object_selection : public bw::Behaviour {
 public:
  std::vector<bw::Ref<bw::Button>> objects_imgs;
  // Element i - 1 is item i in the player's hand; element 2 is the towel.
  std::vector<bw::Ref<bw::Object>> objects_to_on_player_hand;
  bw::Ref<bw::Animator> Dummy_Mom;
  bw::Ref<bw::Object> Dialoge_panel;
  bw::Ref<bw::Object> ok_btn;
  bw::Ref<bw::Object> Main_Character, Main_Camera;
  bw::Ref<bw::Object> Bathing_Character_obj;
  int sel = 0;    // 1 soap, 2 shampoo, 3 towel
  int count = 0;  // confirmations so far
  std::string anim_name;

  void on_enable() override;

  void object_clicked(int i);
  void ok_button_bath();
  void dialog_set();

  bw::Sequence wait_for_anim(std::string name);
  bw::Sequence wait_for_trigger_anim(std::string name);

  static void describe(bw::TypeBuilder<object_selection>& t);

 private:
  void after_step(float complete_delay);
  void set_hand(std::size_t index, bool on);
  unsigned used_ = 0;  // bit i: item i has been used
  bool using_ = false;
};

}  // namespace brightwood
