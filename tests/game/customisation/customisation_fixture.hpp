#pragma once
#include <string>

#include "game/customisation/MyStoreHandler.hpp"
#include "game/state/Keys.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/render/material_library.hpp"
#include "platform/scene/world.hpp"
#include "tests/game/frontend_fixture.hpp"

namespace brightwood::testing {

// The real menu, opened on one of its customisation screens the way a player gets there.
class CustomisationFixture : public FrontendFixture {
 protected:
  // Consent answered, so rewarded advertisements load from the start.
  static void answered(bw::Preferences& p) {
    p.set_int(Keys::ConsentAccepted, 1);
    p.set_int(Keys::ConsentAnswer, 1);
  }

  void open_dog_stage() {
    press("/Canvas/MainMenu/Modes");
    h->step();
  }
  void open_dress() {
    press("/Canvas/MainMenu/Dress");
    h->step();
  }
  void open_garage() {
    press("/Canvas/MainMenu/Garage");
    h->step();
  }

  // Waits for an advertisement, presses the offer and watches it to the end.
  void watch(const std::string& offer) {
    ASSERT_TRUE(h->run_until(
        [] {
          auto* a = AdsController::AdUtility.get();
          return a && a->rewardBasedVideo && a->rewardBasedVideo->is_loaded();
        },
        5.0));
    press(offer);
    ASSERT_TRUE(h->ads().showing()) << offer;
    h->ads().watch_to_end();
    h->step();
  }

  int pref(std::string_view key, int fallback = -99) const { return h->prefs().get_int(key, fallback); }
  bool has(std::string_view key) const { return h->prefs().has(key); }

  std::string texture(const std::string& material) const {
    const bw::Material* m = h->world().facility<bw::MaterialLibrary>()->find(material);
    return m != nullptr ? m->main_texture : "<no material " + material + ">";
  }
};

}  // namespace brightwood::testing
