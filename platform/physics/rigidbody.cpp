/*
 * Gathers the pushes and turns that game code asks for into pending sums, which add up across
 * calls until a physics step uses them. Linear requests are split between a force and a velocity
 * change, while torques share one sum. A body is handed to the physics world when enabled and
 * reported to it when destroyed.
 */
#include "platform/physics/rigidbody.hpp"

#include <algorithm>

#include "platform/physics/physics_world.hpp"

namespace bw {

void Rigidbody::set_kinematic(bool k) {
  if (k == is_kinematic) return;
  is_kinematic = k;
  // Clearing the pending sums too keeps old pushes from acting if the body turns dynamic again.
  if (k) {
    velocity_ = angular_velocity_ = Vec3(0);
    pending_dv_ = pending_force_ = pending_torque_ = Vec3(0);
  }
}

void Rigidbody::add_force(const Vec3& f, ForceMode mode) {
  if (is_kinematic) return;
  // The floor keeps the impulse division finite when mass is zero or negative.
  const float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::force:
      pending_force_ += f;
      break;
    case ForceMode::acceleration:
      // With mass 2, an acceleration of 3 adds force 6, while an impulse of 6 adds velocity 3.
      pending_force_ += f * m;
      break;
    case ForceMode::impulse:
      pending_dv_ += f / m;
      break;
    case ForceMode::velocity_change:
      pending_dv_ += f;
      break;
  }
}

void Rigidbody::add_torque(const Vec3& t, ForceMode mode) {
  if (is_kinematic) return;
  // Torques go through Bullet, which knows the inertia; the instant modes act as one-step forces.
  const float dt = world() ? static_cast<float>(world()->time().fixed_delta) : 0.02f;
  // Dividing by the step length makes one step deliver the whole amount: at 0.02 s, an impulse of
  // 1 becomes torque 50.
  pending_torque_ += (mode == ForceMode::impulse || mode == ForceMode::velocity_change) ? t / dt : t;
}

void Rigidbody::on_enable() {
  if (PhysicsWorld* p = physics(*world())) p->add_body(*this);
}

void Rigidbody::on_destroy() {
  if (World* w = world())
    if (PhysicsWorld* p = physics(*w)) p->body_destroyed(*this);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
  t.field<&Rigidbody::mass>("mass", "kilograms");
  t.field<&Rigidbody::linear_damping>("linear_damping", "drag: velocity lost per second (v *= 1 / (1 + drag * dt))");
  t.field<&Rigidbody::angular_damping>("angular_damping", "share of spin lost per second, 0..1");
  t.field<&Rigidbody::use_gravity>("use_gravity", "falls under gravity");
  t.field<&Rigidbody::is_kinematic>("is_kinematic", "follows its object instead of being simulated");
  t.field<&Rigidbody::freeze_rotation>("freeze_rotation", "the simulation never turns it");
  t.field<&Rigidbody::freeze_rotation_x>("freeze_rotation_x", "no turning about the world x axis");
  t.field<&Rigidbody::freeze_rotation_y>("freeze_rotation_y", "no turning about the world y axis");
  t.field<&Rigidbody::freeze_rotation_z>("freeze_rotation_z", "no turning about the world z axis");
}

}  // namespace bw
