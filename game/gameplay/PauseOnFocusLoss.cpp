#include "game/gameplay/PauseOnFocusLoss.hpp"

#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void PauseOnFocusLoss::update() {
  const auto* in = world()->facility<bw::Input>();
  if (in == nullptr || !in->focus_lost()) return;
  Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get();
  // An ended level is frozen behind its panel already; a paused one stays as it is.
  if (g == nullptr || g->level_complete_or_fail_event) return;
  if (const bw::Object* p = g->pause_dailoug.get(); p != nullptr && p->active_self()) return;
  g->pause_game_play();
}

void PauseOnFocusLoss::describe(bw::TypeBuilder<PauseOnFocusLoss>&) {}

BW_REGISTER_TYPE(PauseOnFocusLoss);

}  // namespace brightwood
