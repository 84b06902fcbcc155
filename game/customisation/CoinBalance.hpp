#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class Text;
}

namespace brightwood {

// Shows the coin bank's balance in a text, kept current while it is shown, and offers its
// video for coins (the bank itself is kept from the first menu, so buttons reach it here).
class CoinBalance : public bw::Behaviour {
 public:
  bw::Ref<bw::Text> label;

  void update() override;
  void showRewardedAd();

  static void describe(bw::TypeBuilder<CoinBalance>& t);

 private:
  int shown_ = -1;
};

}  // namespace brightwood
