/*
 * Keeps the player's coins and answers what cars cost and levels pay. The preferences store is the
 * authority on the balance: reads come from it, and changes are written back through
 * setTotalCoins. Coins come in from completed levels, by a subscription made on waking, and from
 * watched videos. Spending is done by callers, who check the price and set the reduced balance.
 */
#include "game/customisation/MyStoreHandler.hpp"

#include <algorithm>
#include <limits>

#include "game/customisation/screen_helpers.hpp"
#include "game/gameplay/EventManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/stored.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void MyStoreHandler::awake() {
  // A second bank removes itself before subscribing; otherwise a completed level would be paid
  // twice.
  if (myStoreInstance && myStoreInstance.get() != this) {
    world()->destroy(object());
    return;
  }
  myStoreInstance = this;
  world()->keep_across_loads(object());
  EventManager::onLevelCompleted.subscribe(this, [this](LevelCompleted& done) { pay_for(done); });
}

// Reads the store and not totalCoins, which holds only the last amount set in this run and is 0
// before that.
int MyStoreHandler::getTotalCoins() const { return stored::coins(customisation::prefs(*this)); }

// A negative amount is stored as 0, so the balance cannot go into debt.
void MyStoreHandler::setTotalCoins(int temp) {
  totalCoins = std::max(temp, 0);
  customisation::prefs(*this).set_int(Keys::totalCoins_Earned, totalCoins);
}

void MyStoreHandler::addTotalCoins(long long amount) { setTotalCoins(stored::add_coins(getTotalCoins(), amount)); }

int MyStoreHandler::returnCostOfProduct(int productNumber) const {
  if (productNumber >= 0 && productNumber < static_cast<int>(costOfProduct.size())) return costOfProduct[productNumber];
  // A car without a price is not for sale.
  bw::log_warning(object()->path(), ": no price for product ", productNumber);
  // The largest int makes the affordability check fail for any smaller balance.
  return std::numeric_limits<int>::max();
}

bool MyStoreHandler::returnCheckTotalCoinsForProduct(int productNumber) const {
  return getTotalCoins() >= returnCostOfProduct(productNumber);
}

// Only answers whether the balance covers the price: no coins are taken and no ownership is
// stored. The garage's unlockCar does both itself.
bool MyStoreHandler::buyProduct(int productNumber) const { return returnCheckTotalCoinsForProduct(productNumber); }

int MyStoreHandler::assignCoinsPerLevel(int levelNumber) const {
  if (levelNumber >= 0 && levelNumber < static_cast<int>(totalRewardsPerLevel.size())) return totalRewardsPerLevel[levelNumber];
  bw::log_warning(object()->path(), ": no coin reward for level ", levelNumber);
  return 0;
}

// A first-mode level pays its reward, and any level what its HUD counted as earned.
void MyStoreHandler::pay_for(LevelCompleted& done) {
  // Negative earnings count as none. The sum is kept in a long long so that adding the reward
  // cannot overflow an int.
  long long coins = std::max(0, done.earned);
  // Other modes with nothing earned leave the event untouched, so paid is not set by this bank; a
  // first-mode level is marked paid even when it yields 0.
  if (done.mode != 1 && coins == 0) return;
  if (done.mode == 1) {
    // In mode 1, earnings of 50 and a level reward of 200 pay 250; in another mode the same
    // earnings pay 50. A level outside the list adds 0.
    const int reward = assignCoinsPerLevel(done.level);
    if (reward < 0)
      bw::log_warning(object()->path(), ": level ", done.level, " pays ", reward, " coins; it pays none");
    else
      coins += reward;
  }
  addTotalCoins(coins);
  done.paid = true;
  done.coins = static_cast<int>(std::min<long long>(coins, std::numeric_limits<int>::max()));
}

void MyStoreHandler::showRewardedAd() { customisation::show_rewarded(*this); }

void MyStoreHandler::RewardedVideoComplete() {
  // With the flag off, a finished video pays nothing here.
  if (inMyStoreRewardedAds) addTotalCoins(videoReward);
}

void MyStoreHandler::describe(bw::TypeBuilder<MyStoreHandler>& t) {
  using M = MyStoreHandler;
  t.field<&M::costOfProduct>("costOfProduct", "price of car n at element n")
      .field<&M::totalRewardsPerLevel>("totalRewardsPerLevel", "coins of level n at element n")
      .field<&M::inMyStoreRewardedAds>("inMyStoreRewardedAds", "a watched advertisement pays coins")
      .field<&M::videoReward>("videoReward", "coins per watched advertisement")
      .handler<&M::showRewardedAd>("showRewardedAd");
  // Reports negative rewards and prices in the scene data. At run time a negative reward is merely
  // skipped with a warning.
  t.check([](const M& self, bw::CheckContext& c) {
    for (int r : self.totalRewardsPerLevel)
      if (r < 0) c.error("totalRewardsPerLevel", "a level's reward is a number of coins, 0 or more, not " + std::to_string(r));
    for (int p : self.costOfProduct)
      if (p < 0) c.error("costOfProduct", "a price is a number of coins, 0 or more, not " + std::to_string(p));
  });
}

BW_REGISTER_TYPE(MyStoreHandler);

}  // namespace brightwood
