#pragma once
#include "game/minigames/ShoppingAisle.hpp"

namespace brightwood {

// The toys aisle of the shop.
class Shopping3dToys : public ShoppingAisle {
 public:
  bw::Ref<bw::Object> Toys2D;  // the aisle's item panel

  static void describe(bw::TypeBuilder<Shopping3dToys>& t);

 protected:
  const bw::Ref<bw::Object>& item_panel() const override { return Toys2D; }
};

}  // namespace brightwood
