#pragma once
#include "game/minigames/ShoppingAisle.hpp"

namespace brightwood {

// The clothes aisle of the shop.
class Shopping3dClothes : public ShoppingAisle {
 public:
  bw::Ref<bw::Object> Clothes2D;  // the aisle's item panel

  static void describe(bw::TypeBuilder<Shopping3dClothes>& t);

 protected:
  const bw::Ref<bw::Object>& item_panel() const override { return Clothes2D; }
};

}  // namespace brightwood
