#pragma once
#include "game/minigames/ShoppingAisle.hpp"

namespace brightwood {

// The cosmetics aisle of the shop.
class Shopping3dCosmetics : public ShoppingAisle {
 public:
  bw::Ref<bw::Object> Cosmetics2D;  // the aisle's item panel

  static void describe(bw::TypeBuilder<Shopping3dCosmetics>& t);

 protected:
  const bw::Ref<bw::Object>& item_panel() const override { return Cosmetics2D; }
};

}  // namespace brightwood
