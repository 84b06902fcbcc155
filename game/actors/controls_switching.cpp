/*
 * Hands control from a car to a walking character once the player enters the trigger. The entry
 * handler freezes the car at once, then a sequence shows the fade, moves the character and camera,
 * swaps the controls and finally turns its own object off. The swap sits between the two waits so
 * that it happens while the fade object is active.
 */
#include "game/actors/controls_switching.hpp"

#include "game/actors/actor_util.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void controls_switching::on_trigger_enter(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  kit::set_child_active(bw::Ref<bw::Object>(object()), 0, false);
  // A kinematic body is not moved by forces, so the car does not roll on during the 0.8 seconds
  // before its controls go off.
  if (bw::Object* o = car.get())
    if (auto* rb = o->get<bw::Rigidbody>()) rb->set_kinematic(true);
  start_sequence(exitSequence());
}

bw::Sequence controls_switching::exitSequence() {
  using kit::set_active;
  set_active(fade_in_out, true);
  co_await bw::wait(0.8);
  // Placed before being switched on below, so the character first appears at the exit point;
  // without pos, both stay where they are.
  if (bw::Object* at = pos.get()) {
    if (bw::Object* p = player.get()) {
      p->set_position(at->position());
      p->set_rotation(at->rotation());
    }
    if (bw::Object* cam = player_cam.get()) cam->set_position(at->position());
  }
  set_active(car_controls, false);
  set_active(car_cam, false);
  set_active(player, true);
  set_active(player_cam, true);
  set_active(player_controls, true);
  if (isInjuredDog) {
    set_active(car, false);
    const int i = actors::prefs(*world()).get_int(Keys::SelectedDog, 0);
    // The stored index is checked against the list: with three dogs, only 0 to 2 switch one on.
    if (i >= 0 && i < static_cast<int>(dog.size())) set_active(dog[static_cast<std::size_t>(i)], true);
    if (bw::Animator* a = anim.get()) a->set_bool("Serve", true);
  }
  co_await bw::wait(1);
  if (bw::Object* cam = player_cam.get())
    if (bw::Object* first = cam->child(0)) first->set_rotation(bw::Quat(1, 0, 0, 0));
  set_active(nextTrigger, true);
  set_active(fade_in_out, false);
  // Kept last, since this object runs the sequence.
  object()->set_active(false);
}

void controls_switching::describe(bw::TypeBuilder<controls_switching>& t) {
  using C = controls_switching;
  t.field<&C::car>("car", "the car driven in; stopped dead on arrival");
  t.field<&C::car_controls>("car_controls", "driving controls, switched off");
  t.field<&C::car_cam>("car_cam", "driving camera, switched off");
  t.field<&C::player>("player", "the family member who gets out");
  t.field<&C::player_cam>("player_cam", "the walking camera");
  t.field<&C::player_controls>("player_controls", "the walking controls");
  t.field<&C::fade_in_out>("fade_in_out", "fade shown while they swap");
  t.field<&C::nextTrigger>("nextTrigger", "next stage of the level");
  t.field<&C::dog>("dog", "the dogs, by the selected dog");
  t.field<&C::anim>("anim", "animator that gets \"Serve\" for the injured dog");
  t.field<&C::pos>("pos", "where the player gets out");
  t.field<&C::isInjuredDog>("isInjuredDog", "the car brought the injured dog: show the dog instead of the car");
}

BW_REGISTER_TYPE(controls_switching);

}  // namespace brightwood
