/*
 * Registers the toys aisle, pairing its own item panel with the field descriptions from
 * ShoppingAisle.
 */
#include "game/minigames/Shopping3dToys.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void Shopping3dToys::describe(bw::TypeBuilder<Shopping3dToys>& t) {
  t.field<&Shopping3dToys::Toys2D>("Toys2D", "the aisle's item panel");
  describe_aisle(t);
}

BW_REGISTER_TYPE(Shopping3dToys);

}  // namespace brightwood
