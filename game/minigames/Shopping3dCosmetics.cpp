/*
 * Registers the cosmetics aisle: its item panel is described here, the inherited fields through
 * the base's describe_aisle.
 */
#include "game/minigames/Shopping3dCosmetics.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

void Shopping3dCosmetics::describe(bw::TypeBuilder<Shopping3dCosmetics>& t) {
  t.field<&Shopping3dCosmetics::Cosmetics2D>("Cosmetics2D", "the aisle's item panel");
  describe_aisle(t);
}

BW_REGISTER_TYPE(Shopping3dCosmetics);

}  // namespace brightwood
