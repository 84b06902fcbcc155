/*
 * Answers the buttons of the revive panel. Both ways out hide the panel and set the clock, which
 * Health_Handler had slowed, back to 1. Reviving also adds health, while declining asks the
 * gameplay controller for its fail dialog. The ad button revives directly, and the reward callback
 * runs the same revive again.
 */
#include "game/gameplay/Revive_Handler.hpp"

#include "game/ads/AdsController.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/gameplay/Health_Handler.hpp"
#include "platform/scene/call.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {
namespace {

void hide_revive_panel() {
  if (Gameplay_Script_Handler* g = Gameplay_Script_Handler::gsh.get())
    if (bw::Object* panel = g->Revive_panel.get()) panel->set_active(false);
}

}  // namespace

// The revive is granted at once, advertisement or not; a paid-out one adds another 50 later.
void Revive_Handler::Show_Rewarded_ad() {
  bw::call_instance(this, AdsController::AdUtility, "AdsController.AdUtility.ShowRewardedAd",
                    [this](AdsController& ads) { ads.ShowRewardedAd(this); });
  Revive_Now();
}

void Revive_Handler::Revive_Now() {
  hide_revive_panel();
  world()->time().time_scale = 1;
  if (Health_Handler* h = Health_Handler::instance.get()) {
    // Adds to what is left instead of setting a value: from exactly 0 this gives 50 of 100, the
    // half shown on the bar.
    h->Health += 50;
    h->set_bar(0.5f);
  }
}

void Revive_Handler::RewardedVideoComplete() { Revive_Now(); }

void Revive_Handler::Not_now() {
  bw::call_instance(this, Gameplay_Script_Handler::gsh, "Gameplay_Script_Handler.gsh.level_fail_dailoug",
                    [](Gameplay_Script_Handler& g) { g.level_fail_dailoug(); });
  world()->time().time_scale = 1;
  hide_revive_panel();
}

void Revive_Handler::describe(bw::TypeBuilder<Revive_Handler>& t) {
  t.handler<&Revive_Handler::Show_Rewarded_ad>("Show_Rewarded_ad")
      .handler<&Revive_Handler::Not_now>("Not_now")
      .handler<&Revive_Handler::Revive_Now>("Revive_Now");
}

BW_REGISTER_TYPE(Revive_Handler);

}  // namespace brightwood
