/*
 * Adds a small turn on each update, scaled by the frame's time: 0.02 s gives 300 * 0.02 = 6
 * degrees.
 */
#include "game/levels/fan_rotation.hpp"

#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void fan_rotation::update() {
  const float degrees = 300.0f * static_cast<float>(world()->time().delta);
  object()->set_local_rotation(object()->local_rotation() * bw::quat_from_euler(bw::Vec3(degrees, 0, 0)));
}

void fan_rotation::describe(bw::TypeBuilder<fan_rotation>&) {}

}  // namespace brightwood
