/*
 * Advances its object along its current forward vector by the frame time, so turning the object
 * bends its path.
 */
#include "game/actors/move_forward.hpp"

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void move_forward::update() { object()->translate(object()->forward() * static_cast<float>(world()->time().delta)); }

void move_forward::describe(bw::TypeBuilder<move_forward>&) {}

BW_REGISTER_TYPE(move_forward);

}  // namespace brightwood
