/*
 * Holds a car still while the player is inside its trigger: entry switches the wheel spinners off
 * and pauses the spline mover, exit resumes the mover and switches the spinners back on. Other
 * contacts change nothing.
 */
#include "game/actors/TrafficScript.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/movers/spline_mover.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void TrafficScript::spin(bool on) {
  // Empty references in the list are skipped.
  for (const auto& w : wheels)
    if (bw::WheelSpinner* s = w.get()) s->set_enabled(on);
}

void TrafficScript::on_trigger_enter(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  spin(false);
  if (auto* m = object()->get<bw::SplineMover>()) m->pause();
}

void TrafficScript::on_trigger_exit(const bw::Contact& c) {
  if (!kit::is_player(c)) return;
  if (auto* m = object()->get<bw::SplineMover>()) m->resume();
  spin(true);
}

void TrafficScript::describe(bw::TypeBuilder<TrafficScript>& t) {
  t.field<&TrafficScript::wheels>("wheels", "wheel spinners stopped while the car waits");
}

BW_REGISTER_TYPE(TrafficScript);

}  // namespace brightwood
