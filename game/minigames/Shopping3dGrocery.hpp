#pragma once
#include "game/minigames/ShoppingAisle.hpp"

namespace brightwood {

// The grocery aisle of the shop.
class Shopping3dGrocery : public ShoppingAisle {
 public:
  bw::Ref<bw::Object> Grocery2D;  // the aisle's item panel

  static void describe(bw::TypeBuilder<Shopping3dGrocery>& t);

 protected:
  const bw::Ref<bw::Object>& item_panel() const override { return Grocery2D; }
};

}  // namespace brightwood
