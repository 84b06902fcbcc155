/*
 * Keeps a single controller alive across scene loads and drives rewarded videos through the
 * advertising service. Initialize passes consent on, starts the service, hooks the video's
 * callbacks and requests a first load; ShowRewardedAd remembers who asked and shows the video if
 * one is loaded. The reward then goes to that listener, and closing the video requests the next
 * load. The video callbacks hold weak references, so one that arrives after the controller is gone
 * does nothing.
 */
#include "game/ads/AdsController.hpp"

#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/services/ad_service.hpp"

namespace brightwood {
namespace {
constexpr const char* test_device_simulator = "SIMULATOR";
constexpr const char* test_device_phone = "0123456789ABCDEF0123456789ABCDEF";
constexpr const char* request_keyword = "family";
}  // namespace

void AdsController::awake() {
  // A second controller, for example from loading its scene again, removes its whole object and
  // leaves the first in charge.
  if (AdUtility && AdUtility.get() != this) {
    world()->destroy(object());
    return;
  }
  if (!AdUtility) {
    // No live controller means no service was initialised for this world yet (a new engine in
    // the same process, as in the tests, starts from scratch).
    isInitialized = false;
  }
  AdUtility = this;
  world()->keep_across_loads(object());
}

bw::AdService* AdsController::service() const { return world() ? world()->facility<bw::AdService>() : nullptr; }

void AdsController::set_consent(bool consent) {
  consentStatus = consent;
  if (bw::AdService* ads = service()) ads->set_mediation_consent(consent);
}

void AdsController::Initialize(bool consent) {
  bw::AdService* ads = service();
  if (ads == nullptr) {
    bw::log_warning("ads: no advertising service; ", object()->path(), " stays uninitialised");
    return;
  }
  consentStatus = consent;
  ads->set_mediation_consent(consent);
  bw::RequestConfiguration configuration;
  configuration.child_directed_treatment = bw::ChildDirectedTreatment::unspecified;
  bw::Ref<AdsController> self(this);
  ads->initialize([ads, self] {
    // A real service reports from its own thread; everything after this touches the game.
    ads->post_to_main_thread([self] {
      // The flag is static, so it is set even if this controller has gone; the load needs the
      // controller and is skipped then.
      isInitialized = true;
      if (AdsController* c = self.get()) c->RequestAndLoadRewardedAd();
    });
  });
  ads->set_request_configuration(configuration);
  take_rewarded_video();
  RequestAndLoadRewardedAd();
}

// Assigns the handlers rather than adding them, so a repeated call replaces the old set instead of
// doubling the reward.
void AdsController::take_rewarded_video() {
  bw::AdService* ads = service();
  if (ads == nullptr) return;
  rewardBasedVideo = &ads->rewarded_video();
  bw::Ref<AdsController> self(this);
  rewardBasedVideo->on_loaded = [self] {
    if (AdsController* c = self.get()) c->HandleRewardBasedVideoLoaded();
  };
  rewardBasedVideo->on_failed_to_load = [self](std::string_view message) {
    if (AdsController* c = self.get()) c->HandleRewardBasedVideoFailedToLoad(message);
  };
  rewardBasedVideo->on_rewarded = [self] {
    if (AdsController* c = self.get()) c->HandleRewardBasedVideoRewarded();
  };
  rewardBasedVideo->on_closed = [self] {
    if (AdsController* c = self.get()) c->HandleRewardBasedVideoClosed();
  };
}

bw::AdRequest AdsController::build_request() const {
  bw::AdRequest request;
  request.add_test_device(test_device_simulator).add_test_device(test_device_phone);
  request.add_keyword(request_keyword);
  request.tag_child_directed(false);
  request.add_extra("color_bg", "9B30FF");
  // The extra is present only without consent, so a changed answer takes effect at the next
  // request, not for a video already loaded.
  if (!consentStatus) request.add_extra("npa", "1");
  return request;
}

void AdsController::RequestAndLoadRewardedAd() {
  if (rewardBasedVideo == nullptr) take_rewarded_video();
  if (rewardBasedVideo == nullptr) return;
  rewardBasedVideo->load(build_request(), RewardedID);
}

bool AdsController::ShowRewardedAd(bw::Behaviour* callingScript) {
  // Returns false when nothing is loaded, after asking for a load; the caller has to offer again,
  // as the video is not shown by itself later.
  if (rewardBasedVideo == nullptr || !rewardBasedVideo->is_loaded()) {
    bw::log_info("ads: no rewarded video loaded yet; loading one");
    RequestAndLoadRewardedAd();
    return false;
  }
  // A caller without the listener interface clears the stored one, so a former caller does not get
  // this reward; a null caller leaves the stored one as it is.
  if (callingScript != nullptr) {
    auto* listener = dynamic_cast<RewardedVideoListenrer*>(callingScript);
    RewardedcallbackObj = listener != nullptr ? callingScript : nullptr;
  }
  return rewardBasedVideo->show();
}

RewardedVideoListenrer* AdsController::rewarded_listener() const {
  return dynamic_cast<RewardedVideoListenrer*>(RewardedcallbackObj.get());
}

void AdsController::HandleRewardBasedVideoLoaded() { bw::log_info("ads: rewarded video loaded"); }

void AdsController::HandleRewardBasedVideoFailedToLoad(std::string_view message) {
  bw::log_info("ads: rewarded video failed to load: ", message);
}

void AdsController::HandleRewardBasedVideoRewarded() {
  if (RewardedVideoListenrer* listener = rewarded_listener()) {
    listener->RewardedVideoComplete();
  } else {
    bw::log_info("ads: rewarded, but nobody is waiting for the reward");
  }
}

void AdsController::HandleRewardBasedVideoClosed() { RequestAndLoadRewardedAd(); }

void AdsController::describe(bw::TypeBuilder<AdsController>& t) {
  t.field<&AdsController::RewardedID>("RewardedID", "unit id of the rewarded advertisement");
}

BW_REGISTER_TYPE(AdsController);

}  // namespace brightwood
