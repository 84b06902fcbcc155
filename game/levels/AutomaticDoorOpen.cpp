/*
 * The player's entry switches on the door's animation controller and sound, and starts a sequence
 * that switches the controller off again.
 */
#include "game/levels/AutomaticDoorOpen.hpp"

#include "game/audio/WorldSounds.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void AutomaticDoorOpen::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  levels::set_animator_enabled(object(), true);
  WorldSounds::play_at(*object(), "door");
  start_sequence(close_later());
}

// Every entry has its own pending stop.
bw::Sequence AutomaticDoorOpen::close_later() {
  // A new entry does not put off an earlier stop: entries at 0 s and 3 s give stops at 4 s and 7
  // s.
  co_await bw::wait(4);
  levels::set_animator_enabled(object(), false);
}

void AutomaticDoorOpen::describe(bw::TypeBuilder<AutomaticDoorOpen>&) {}

BW_REGISTER_TYPE(AutomaticDoorOpen);

}  // namespace brightwood
