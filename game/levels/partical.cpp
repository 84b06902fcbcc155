/*
 * Turns one effect object on at the player's entry and never turns it off, so a later entry
 * matters only if something else has.
 */
#include "game/levels/partical.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void partical::on_trigger_enter(const bw::Contact& other) {
  if (kit::is_player(other)) kit::set_active(particals, true);
}

void partical::describe(bw::TypeBuilder<partical>& t) {
  t.field<&partical::particals>("particals", "the effect switched on when the player walks in");
}

BW_REGISTER_TYPE(partical);

}  // namespace brightwood
