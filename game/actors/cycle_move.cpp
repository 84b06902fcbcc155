/*
 * Shifts its object along x on each update by 5.5 times the frame time, so 0.02 seconds gives 0.11
 * units.
 */
#include "game/actors/cycle_move.hpp"

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void cycle_move::update() { object()->translate(bw::Vec3(5.5f * static_cast<float>(world()->time().delta), 0, 0)); }

void cycle_move::describe(bw::TypeBuilder<cycle_move>&) {}

BW_REGISTER_TYPE(cycle_move);

}  // namespace brightwood
