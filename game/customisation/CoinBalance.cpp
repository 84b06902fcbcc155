/*
 * Polls the coin bank on every update and rewrites the label only when the balance differs from
 * the last one shown. The video request is simply passed on to the bank, which is looked up anew
 * on each use.
 */
#include "game/customisation/CoinBalance.hpp"

#include <string>

#include "game/customisation/MyStoreHandler.hpp"
#include "game/kit/kit.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/registry.hpp"
#include "platform/ui/text.hpp"

namespace brightwood {

void CoinBalance::update() {
  MyStoreHandler* bank = MyStoreHandler::myStoreInstance.get();
  bw::Text* t = label.get();
  if (bank == nullptr || t == nullptr) return;
  const int coins = bank->getTotalCoins();
  // shown_ starts at -1, so a first balance of 0 still differs and gets written.
  if (coins == shown_) return;
  shown_ = coins;
  t->set_text(std::to_string(coins));
}

void CoinBalance::showRewardedAd() {
  if (MyStoreHandler* bank = kit::find(*this, MyStoreHandler::myStoreInstance, "MyStoreHandler.myStoreInstance.showRewardedAd"))
    bank->showRewardedAd();
}

void CoinBalance::describe(bw::TypeBuilder<CoinBalance>& t) {
  t.field<&CoinBalance::label>("label", "the text that shows the balance")
      .handler<&CoinBalance::showRewardedAd>("showRewardedAd");
}

BW_REGISTER_TYPE(CoinBalance);

}  // namespace brightwood
