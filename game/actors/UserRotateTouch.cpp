#include "game/actors/UserRotateTouch.hpp"

#include "game/actors/actor_util.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

void UserRotateTouch::update() {
  const bw::Input* in = world()->facility<bw::Input>();
  if (in == nullptr) return;
  for (const bw::Touch& t : in->touches()) {
    if (t.phase != bw::TouchPhase::moved) continue;
    // Screen y grows downwards here; a finger moved up turns the object as it would on a phone.
    const bw::Vec3 degrees(-t.delta.y * rotationRate, -t.delta.x * rotationRate, 0);
    object()->set_rotation(bw::quat_from_euler(degrees) * object()->rotation());
  }
}

void UserRotateTouch::describe(bw::TypeBuilder<UserRotateTouch>& t) {
  t.field<&UserRotateTouch::rotationRate>("rotationRate", "degrees per pixel of finger movement");
}

BW_REGISTER_TYPE(UserRotateTouch);

}  // namespace brightwood
