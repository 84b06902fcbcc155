/*
 * Runs the bath as three rounds of choosing, confirming and animating. object_clicked puts an item
 * in the hand and offers the confirm button; ok_button_bath admits the choice and starts one of
 * two timed sequences, and both end in after_step. That reopens the choice panel or, after the
 * third item, completes the level. using_ spans the time from confirmation to after_step, and
 * used_ keeps an item from being confirmed twice.
 */
#include "game/minigames/object_selection.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/minigames/minigame_util.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using kit::set_active;

void object_selection::on_enable() {
  set_active(Main_Character, false);
  set_active(Main_Camera, false);
  set_active(Bathing_Character_obj, true);
}

void object_selection::set_hand(std::size_t index, bool on) {
  if (index < objects_to_on_player_hand.size()) set_active(objects_to_on_player_hand[index], on);
}

// Items count from 1 and hand elements from 0, so item 2 shows element 1. Item 0 empties the hand,
// and ok_button_bath then refuses it.
void object_selection::object_clicked(int i) {
  sel = i;
  for (const auto& o : objects_to_on_player_hand) set_active(o, false);
  if (i >= 1) set_hand(static_cast<std::size_t>(i - 1), true);
  set_active(ok_btn, true);
}

void object_selection::ok_button_bath() {
  // Nothing in hand, an item used before or a press while the mother is busy would let the bath
  // end without its three items.
  if (sel < 1 || sel > 3 || (used_ & (1u << sel)) != 0 || using_) return;
  // Item n sets bit n: soap and then towel give 2 | 8 = 10. The range check above runs first,
  // which keeps the shift within the width of the type.
  used_ |= 1u << sel;
  using_ = true;
  count += 1;
  switch (sel) {
    case 3:
      set_active(Dialoge_panel, false);
      set_hand(2, true);
      anim_name = "Towel";
      start_sequence(wait_for_anim(anim_name));
      break;
    case 2:
      anim_name = "Shampoo";
      start_sequence(wait_for_trigger_anim(anim_name));
      break;
    case 1:
      anim_name = "Soap";
      start_sequence(wait_for_anim(anim_name));
      break;
    default:
      break;
  }
}

// The name is taken by value, so the sequence keeps its own copy and clears the same flag it set,
// even if anim_name changes meanwhile.
bw::Sequence object_selection::wait_for_anim(std::string name) {
  co_await bw::wait(0.4);
  if (Dummy_Mom) Dummy_Mom->set_bool(name, true);
  co_await bw::wait(5);
  if (Dummy_Mom) Dummy_Mom->set_bool(name, false);
  after_step(3.0f);
}

bw::Sequence object_selection::wait_for_trigger_anim(std::string name) {
  // Unlike the flag in wait_for_anim, a trigger is not switched off by a second call after the
  // wait.
  if (Dummy_Mom) Dummy_Mom->set_trigger(name);
  co_await bw::wait(5);
  after_step(2.0f);
}

// complete_delay matters only after the third item; the earlier rounds return before it is used.
void object_selection::after_step(float complete_delay) {
  using_ = false;
  if (count < 3) {
    dialog_set();
    set_active(Dialoge_panel, true);
    return;
  }
  if (Gameplay_Script_Handler* g = controller(*this, "level_complete_dailoug")) g->level_complete_dailoug(complete_delay);
  set_hand(2, false);
}

void object_selection::dialog_set() {
  set_active(ok_btn, false);
  // After the first item only button 0 stays pressable, after the second only button 2. With any
  // other count the buttons keep their state and just the confirm button is hidden.
  const int keep = count == 1 ? 0 : count == 2 ? 2 : -1;
  if (keep < 0) return;
  for (std::size_t b = 0; b < objects_imgs.size(); ++b) minigame::set_pressable(objects_imgs[b], static_cast<int>(b) == keep);
}

void object_selection::describe(bw::TypeBuilder<object_selection>& t) {
  using O = object_selection;
  t.field<&O::objects_imgs>("objects_imgs", "the item buttons of the panel")
      .field<&O::objects_to_on_player_hand>("objects_to_on_player_hand", "item i in the hand is element i - 1; 2 the towel")
      .field<&O::Dummy_Mom>("Dummy_Mom", "the mother figure's animation controller")
      .field<&O::Dialoge_panel>("Dialoge_panel", "the choice panel")
      .field<&O::ok_btn>("ok_btn", "the confirm button")
      .field<&O::Main_Character>("Main_Character", "the player character, hidden during the bath")
      .field<&O::Main_Camera>("Main_Camera", "the player camera, hidden during the bath")
      .field<&O::Bathing_Character_obj>("Bathing_Character_obj", "the character set up for the bath")
      .handler<&O::object_clicked>("object_clicked")
      .handler<&O::ok_button_bath>("ok_button_bath")
      .handler<&O::dialog_set>("dialog_set");
}

BW_REGISTER_TYPE(object_selection);

}  // namespace brightwood
