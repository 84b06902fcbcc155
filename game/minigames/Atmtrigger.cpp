/*
 * Opens the ATM panel on the player's first entry, then winds the zone down in a timed sequence.
 */
#include "game/minigames/Atmtrigger.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using kit::set_active;

void Atmtrigger::on_trigger_enter(const bw::Contact& c) {
  // A second collider of the player within the first half second must not start it again.
  if (entered_ || !c.compare_tag("Player")) return;
  entered_ = true;
  // Automatic mode lasts only until delayedOff ends it half a second later, which gives the action
  // spot time to fire without a button press.
  if (auto* spot = object()->get<bw::ActionSpot>()) spot->set_automatic(true);
  set_active(atmpanel, true);
  start_sequence(delayedOff());
}

bw::Sequence Atmtrigger::delayedOff() {
  co_await bw::wait(0.5);
  if (auto* spot = object()->get<bw::ActionSpot>()) spot->set_automatic(false);
  // The search also returns colliders of child objects; the owner test spares those, and solid
  // colliders on this object stay on.
  for (auto* collider : object()->get_all_in_children<bw::Collider>(true))
    if (collider->object() == object() && collider->is_trigger) collider->set_enabled(false);
  set_active(arrow, false);
  // Counted after the first wait, so the stars go 6.5 s after entry.
  co_await bw::wait(6);
  set_active(stars, false);
}

void Atmtrigger::describe(bw::TypeBuilder<Atmtrigger>& t) {
  t.field<&Atmtrigger::atmpanel>("atmpanel", "the ATM panel, left open")
      .field<&Atmtrigger::arrow>("arrow", "guide arrow over the ATM")
      .field<&Atmtrigger::stars>("stars", "sparkle effect at the ATM");
}

BW_REGISTER_TYPE(Atmtrigger);

}  // namespace brightwood
