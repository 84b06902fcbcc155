/*
 * Takes a hold on the gameplay buttons when enabled and returns it to the same controller when
 * disabled.
 */
#include "game/cutscenes/HideGameplayButtons.hpp"

#include "game/cutscenes/cutscene_steps.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void HideGameplayButtons::on_enable() {
  // Enabling twice must not take a second hold, because on_disable() releases just one.
  if (held_) return;
  Gameplay_Script_Handler* g = controller(*this, "hold_game_play_buttons");
  if (g == nullptr) return;
  g->hold_game_play_buttons();
  held_ = g;
}

void HideGameplayButtons::on_disable() {
  if (Gameplay_Script_Handler* g = held_.get()) g->release_game_play_buttons();
  held_.reset();
}

void HideGameplayButtons::describe(bw::TypeBuilder<HideGameplayButtons>&) {}

BW_REGISTER_TYPE(HideGameplayButtons);

}  // namespace brightwood
