/*
 * Registers the grocery aisle, adding its item panel to the field descriptions that ShoppingAisle
 * supplies.
 */
#include "game/minigames/Shopping3dGrocery.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void Shopping3dGrocery::describe(bw::TypeBuilder<Shopping3dGrocery>& t) {
  t.field<&Shopping3dGrocery::Grocery2D>("Grocery2D", "the aisle's item panel");
  describe_aisle(t);
}

BW_REGISTER_TYPE(Shopping3dGrocery);

}  // namespace brightwood
