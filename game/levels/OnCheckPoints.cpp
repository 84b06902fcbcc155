/*
 * Anything that enters, player or not, switches the group on; no state is kept, so a later entry
 * just asks for the same again.
 */
#include "game/levels/OnCheckPoints.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void OnCheckPoints::on_trigger_enter(const bw::Contact&) { kit::set_active(checkPonts, true); }

void OnCheckPoints::describe(bw::TypeBuilder<OnCheckPoints>& t) {
  t.field<&OnCheckPoints::checkPonts>("checkPonts", "the group of checkpoints to reveal");
}

BW_REGISTER_TYPE(OnCheckPoints);

}  // namespace brightwood
