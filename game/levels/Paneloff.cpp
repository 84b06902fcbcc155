/*
 * The start callback launches one sequence that waits 13 s and then switches the panel off;
 * nothing here cancels or restarts it.
 */
#include "game/levels/Paneloff.hpp"

#include "game/levels/level_common.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void Paneloff::start() { start_sequence(panel_off()); }

bw::Sequence Paneloff::panel_off() {
  co_await bw::wait(13);
  kit::set_active(Panel, false);
}

void Paneloff::describe(bw::TypeBuilder<Paneloff>& t) { t.field<&Paneloff::Panel>("Panel", "switched off after 13 s"); }

BW_REGISTER_TYPE(Paneloff);

}  // namespace brightwood
