/*
 * Starts a shutter's animation and its sound when the player enters, with no memory of earlier
 * entries.
 */
#include "game/levels/shutterup.hpp"

#include "game/audio/WorldSounds.hpp"
#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void shutterup::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  levels::set_animator_enabled(shutter.get(), true);
  // The sound is placed at the shutter, so an empty reference means no sound.
  if (const bw::Object* s = shutter.get()) WorldSounds::play_at(*s, "shutter");
}

void shutterup::describe(bw::TypeBuilder<shutterup>& t) {
  t.field<&shutterup::shutter>("shutter", "the shutter whose animation controller rolls it up");
}

BW_REGISTER_TYPE(shutterup);

}  // namespace brightwood
