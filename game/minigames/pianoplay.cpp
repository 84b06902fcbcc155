/*
 * Guides the player to the piano and hands the level on after arrival. start() shows the
 * footprints; the player's entry makes the object's action spot automatic and starts
 * delayedBoxOff, which ends that mode and enables the next trigger.
 */
#include "game/minigames/pianoplay.hpp"

#include "game/minigames/minigame_util.hpp"
#include "platform/movers/third_person.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

using kit::set_active;

namespace {
void set_automatic(bw::Object* o, bool on) {
  // An object without an ActionSpot is left alone, but the object pointer itself must not be null.
  if (auto* spot = o->get<bw::ActionSpot>()) spot->set_automatic(on);
}
}  // namespace

void pianoplay::start() { set_active(Footprints, true); }

void pianoplay::on_trigger_enter(const bw::Contact& c) {
  if (!c.compare_tag("Player")) return;
  set_automatic(object(), true);
  start_sequence(delayedBoxOff());
}

bw::Sequence pianoplay::delayedBoxOff() {
  set_active(triggeryellow, false);
  set_active(Plantsinhand, false);
  co_await bw::wait(0.5);
  // The spot stays automatic for the half second since entry; the guide and the next trigger
  // switch only after that.
  set_automatic(object(), false);
  set_active(Footprints, false);
  set_active(Nexttrigger, true);
  co_await bw::wait(1);
}

void pianoplay::describe(bw::TypeBuilder<pianoplay>& t) {
  t.field<&pianoplay::Footprints>("Footprints", "guide footprints to the piano")
      .field<&pianoplay::triggeryellow>("triggeryellow", "yellow marker of the trigger")
      .field<&pianoplay::Plantsinhand>("Plantsinhand", "what the player carries there, taken away on arrival")
      .field<&pianoplay::Nexttrigger>("Nexttrigger", "the level's next step");
}

BW_REGISTER_TYPE(pianoplay);

}  // namespace brightwood
