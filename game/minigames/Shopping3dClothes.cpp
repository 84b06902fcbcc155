/*
 * Registers the clothes aisle with its own item panel and the fields it inherits from
 * ShoppingAisle.
 */
#include "game/minigames/Shopping3dClothes.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void Shopping3dClothes::describe(bw::TypeBuilder<Shopping3dClothes>& t) {
  t.field<&Shopping3dClothes::Clothes2D>("Clothes2D", "the aisle's item panel");
  describe_aisle(t);
}

BW_REGISTER_TYPE(Shopping3dClothes);

}  // namespace brightwood
