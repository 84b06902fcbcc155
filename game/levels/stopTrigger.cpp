/*
 * Pauses the spline mover on its own object when the player enters and resumes it on exit. The
 * mover is looked up at each contact, and an object without one ignores the player.
 */
#include "game/levels/stopTrigger.hpp"

#include "game/levels/level_common.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void stopTrigger::on_trigger_enter(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  if (auto* mover = object()->get<bw::SplineMover>()) mover->pause();
}

void stopTrigger::on_trigger_exit(const bw::Contact& other) {
  if (!kit::is_player(other)) return;
  if (auto* mover = object()->get<bw::SplineMover>()) mover->resume();
}

void stopTrigger::describe(bw::TypeBuilder<stopTrigger>&) {}

BW_REGISTER_TYPE(stopTrigger);

}  // namespace brightwood
