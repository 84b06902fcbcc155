#pragma once
#include "game/ads/RewardedVideoListenrer.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The buttons of the revive offer: revive for a rewarded advertisement, or decline and fail.
class Revive_Handler : public bw::Behaviour, public RewardedVideoListenrer {
 public:
  void Show_Rewarded_ad();
  void Not_now();
  void Revive_Now();
  void RewardedVideoComplete() override;

  static void describe(bw::TypeBuilder<Revive_Handler>& t);
};

}  // namespace brightwood
