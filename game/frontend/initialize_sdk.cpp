/*
 * Starts the ads controller once, passing on the stored consent answer. It does nothing when ads
 * are already initialised or no controller exists, so it can run again.
 */
#include "game/frontend/initialize_sdk.hpp"

#include "game/ads/AdsController.hpp"
#include "game/frontend/ConsentScript.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void initialize_sdk::start() {
  if (AdsController::IsInitialized()) return;
  AdsController* ads = AdsController::AdUtility.get();
  if (ads == nullptr) return;
  ads->Initialize(ConsentScript::stored_consent(*world()->facility<bw::Preferences>()));
}

BW_REGISTER_TYPE(initialize_sdk);

}  // namespace brightwood
