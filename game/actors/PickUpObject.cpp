/*
 * Turns the tags of the zones the character enters into animator triggers and flags, some with a
 * sound or a delayed change of "Serve". Separately, the grab handler starts an animation and,
 * after a delay, raises pickUpCheck, from which point update() moves the carried object to the
 * hand every frame. The animator is looked up in start(); without one the animation calls do
 * nothing.
 */
#include "game/actors/PickUpObject.hpp"

#include <string_view>

#include "game/audio/WorldSounds.hpp"
#include "platform/anim/animator.hpp"
#include "platform/scene/contact.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void PickUpObject::start() { anim = object()->get<bw::Animator>(); }

void PickUpObject::update() {
  // Only the position is copied, so the carried object keeps its own rotation.
  if (!pickUpCheck) return;
  if (bw::Object* o = pickUpObject.get())
    if (const bw::Object* hand = pickUpPoint.get()) o->set_position(hand->position());
}

void PickUpObject::trigger(const char* name) const {
  if (bw::Animator* a = anim.get()) a->set_trigger(name);
}

void PickUpObject::set_bool(const char* name, bool value) const {
  if (bw::Animator* a = anim.get()) a->set_bool(name, value);
}

// Waits are independent and none cancels another, so the one that ends last decides. Entering
// "Serve" and "pickup" zones together sets the flag at 0.61 s and clears it at 2 s.
bw::Sequence PickUpObject::setServe(double seconds, bool value) {
  co_await bw::wait(seconds);
  set_bool("Serve", value);
}

void PickUpObject::on_trigger_enter(const bw::Contact& c) {
  if (c.object == nullptr) return;
  const std::string_view tag = c.tag();
  // Zones that only fire their trigger of the same name.
  for (const char* plain :
       {"PickUpBaby", "TablePickUp", "WakeUp", "Talking", "MilkMaking", "Cooking", "HandOver", "StepUp", "TrayIdle"})
    if (tag == plain) {
      trigger(plain);
      if (tag == "TablePickUp") start_sequence(setServe(1.42, false));
      return;
    }
  // Tags match by exact case: the tag is "Slide", the animator flag "slide".
  if (tag == "Slide") {
    set_bool("slide", true);
  } else if (tag == "Serve") {
    // Shares its animation with the "TablePickUp" zone but ends with "Serve" on instead of off.
    trigger("TablePickUp");
    start_sequence(setServe(0.61, true));
  } else if (tag == "holdingBaby") {
    set_bool("holdingBaby", true);
    set_bool("slide", false);
  } else if (tag == "drop") {
    set_bool("holdingBaby", false);
    WorldSounds::play_at(*object(), "put_down");
  } else if (tag == "floorPickup") {
    trigger("floorPick");
    WorldSounds::play_at(*object(), "pick_up");
    start_sequence(setServe(1.4, false));
  } else if (tag == "stopanim") {
    start_sequence(setServe(2, false));
  } else if (tag == "babySitting") {
    set_bool("babysitting", true);
  } else if (tag == "pickup") {
    trigger("PickUp");
    WorldSounds::play_at(*object(), "pick_up");
    start_sequence(setServe(2, false));
  }
}

bw::Sequence PickUpObject::carryLater() {
  // Leaves the object in place for the first half second of the grab animation.
  co_await bw::wait(0.5);
  pickUpCheck = true;
}

void PickUpObject::PickUpObjects() {
  trigger("PickUp");
  WorldSounds::play_at(*object(), "pick_up");
  start_sequence(carryLater());
}

void PickUpObject::describe(bw::TypeBuilder<PickUpObject>& t) {
  t.field<&PickUpObject::pickUpPoint>("pickUpPoint", "the hand point");
  t.field<&PickUpObject::pickUpObject>("pickUpObject", "the thing carried");
  t.handler<&PickUpObject::PickUpObjects>("PickUpObjects");
}

BW_REGISTER_TYPE(PickUpObject);

}  // namespace brightwood
