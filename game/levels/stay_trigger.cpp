/*
 * Keeps one public flag that the player's entry sets and exit clears; contacts that are not the
 * player leave it as it was.
 */
#include "game/levels/stay_trigger.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void stay_trigger::on_trigger_enter(const bw::Contact& other) {
  if (kit::is_player(other)) isIn = true;
}

void stay_trigger::on_trigger_exit(const bw::Contact& other) {
  if (kit::is_player(other)) isIn = false;
}

void stay_trigger::describe(bw::TypeBuilder<stay_trigger>&) {}

BW_REGISTER_TYPE(stay_trigger);

}  // namespace brightwood
