/*
 * Switches the referenced plants object on once, at start, so it can be left inactive in the scene
 * until then.
 */
#include "game/actors/PlantsinHand.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void PlantsinHand::start() { kit::set_active(Plants, true); }

void PlantsinHand::describe(bw::TypeBuilder<PlantsinHand>& t) { t.field<&PlantsinHand::Plants>("Plants", "the plants held"); }

BW_REGISTER_TYPE(PlantsinHand);

}  // namespace brightwood
