/*
 * Declares the mover registration that register_physics_types() includes in its own.
 */
#pragma once
#include "platform/scene/registry.hpp"

namespace bw {

void register_mover_types(TypeRegistry& r);

}  // namespace bw
