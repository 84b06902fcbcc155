#include "game/levels/fan_rotation.hpp"

#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"

namespace brightwood {

void fan_rotation::start() { physical_ = object()->get<bw::Rigidbody>() != nullptr; }

void fan_rotation::turn(double seconds) {
  const float degrees = 300.0f * static_cast<float>(seconds);
  object()->set_local_rotation(object()->local_rotation() * bw::quat_from_euler(bw::Vec3(degrees, 0, 0)));
}

// A fan with a body (the paddle mill) turns in the physics steps, so what it hits is the same at
// any frame rate; one that is only seen turns every frame, smoothly.
void fan_rotation::update() {
  if (!physical_) turn(world()->time().delta);
}

void fan_rotation::fixed_update() {
  if (physical_) turn(world()->time().fixed_delta);
}

void fan_rotation::describe(bw::TypeBuilder<fan_rotation>&) {}

BW_REGISTER_TYPE(fan_rotation);

}  // namespace brightwood
