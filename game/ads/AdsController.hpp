#pragma once
#include <string>

#include "game/ads/RewardedVideoListenrer.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace bw {
struct AdRequest;
class AdService;
class RewardedVideo;
}  // namespace bw

namespace brightwood {

// Keeps one rewarded advertisement loaded, shows it for an offer and hands the reward back to
// the behaviour that asked. Created once in the splash scene and kept for the whole run.
class AdsController : public bw::Behaviour {
 public:
  static inline bw::Ref<AdsController> AdUtility;
  static inline bool isInitialized = false;
  static bool IsInitialized() { return isInitialized; }

  std::string RewardedID = "rewarded-test-unit";
  bool consentStatus = false;  // until the player answers, requests stay non-personalised
  bw::RewardedVideo* rewardBasedVideo = nullptr;
  // Weak: the offering screen may be gone by the time the advertisement pays out.
  bw::Ref<bw::Behaviour> RewardedcallbackObj;

  void awake() override;

  void Initialize(bool consent);
  // The player changed the consent answer in the settings: later requests follow it.
  void set_consent(bool consent);
  bool ShowRewardedAd(bw::Behaviour* callingScript);
  void RequestAndLoadRewardedAd();

  // The listener stored for the advertisement now showing, if it is still alive.
  RewardedVideoListenrer* rewarded_listener() const;
  bw::AdRequest build_request() const;

  static void describe(bw::TypeBuilder<AdsController>& t);

 private:
  bw::AdService* service() const;
  void take_rewarded_video();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(std::string_view message);
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
};

}  // namespace brightwood
