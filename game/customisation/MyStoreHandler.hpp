#pragma once
#include <vector>

#include "game/ads/RewardedVideoListenrer.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

struct LevelCompleted;

// The coin bank: the balance (kept in the preferences store), the car prices, the coins of
// each level and of a watched advertisement. The first one lives for the whole run.
class MyStoreHandler : public bw::Behaviour, public RewardedVideoListenrer {
 public:
  static inline bw::Ref<MyStoreHandler> myStoreInstance;

  int totalCoins = 0;
  std::vector<int> costOfProduct;
  std::vector<int> totalRewardsPerLevel;
  bool inMyStoreRewardedAds = false;
  int videoReward = 0;

  void awake() override;

  int getTotalCoins() const;
  void setTotalCoins(int temp);
  // Adds `amount` (negative to pay) to the balance, which stays from 0 to the largest int.
  void addTotalCoins(long long amount);
  int returnCostOfProduct(int productNumber) const;
  bool returnCheckTotalCoinsForProduct(int productNumber) const;
  bool buyProduct(int productNumber) const;
  int assignCoinsPerLevel(int levelNumber) const;
  void showRewardedAd();
  void RewardedVideoComplete() override;
  // The garage's coins are earned in the first mode: a completed level pays its reward.
  void pay_for(LevelCompleted& done);

  static void describe(bw::TypeBuilder<MyStoreHandler>& t);
};

}  // namespace brightwood
