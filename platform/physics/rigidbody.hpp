#pragma once
#include "platform/physics/fwd.hpp"
#include "platform/scene/registry.hpp"

namespace bw {

enum class ForceMode { force, acceleration, impulse, velocity_change };

// A physics body: the solid colliders on its object and below it (down to the next body) move
// with it. Dynamic bodies are moved by the simulation and write their pose back to the object;
// a kinematic body follows its object wherever game code puts it and ignores velocity and
// forces, so making a moving body kinematic stops it dead where it stands.
//
// Between steps the component holds the velocity; the physics step reads it, simulates and
// writes the result back, so setting a velocity in a fixed update takes effect in that step.
//
// A dynamic body that has all but stopped (under 2 cm/s and 0.02 rad/s) for two seconds falls
// asleep: it holds still at no cost, its velocity reads zero, until a velocity, force or teleport
// from game code, a body touching it, or a still collider appearing, going or moving about it
// wakes it.
class Rigidbody final : public Behaviour {
 public:
  float mass = 1.0f;
  // Velocity loss per second, as a drag coefficient: each step v *= 1 / (1 + linear_damping * dt).
  float linear_damping = 0.0f;
  float angular_damping = 0.05f;
  bool use_gravity = true;
  bool is_kinematic = false;
  bool freeze_rotation = false;  // all three axes
  bool freeze_rotation_x = false;
  bool freeze_rotation_y = false;
  bool freeze_rotation_z = false;

  Vec3 velocity() const { return velocity_; }
  void set_velocity(const Vec3& v) { velocity_ = v; }
  Vec3 angular_velocity() const { return angular_velocity_; }  // radians per second, world axes
  void set_angular_velocity(const Vec3& w) { angular_velocity_ = w; }
  void set_kinematic(bool k);
  // Applied at the next physics step; forces and accelerations act for one step.
  void add_force(const Vec3& f, ForceMode mode = ForceMode::force);
  void add_torque(const Vec3& t, ForceMode mode = ForceMode::force);
  bool dynamic() const { return !is_kinematic; }

  void on_enable() override;
  void on_destroy() override;

  static void describe(TypeBuilder<Rigidbody>& t);

 private:
  friend class PhysicsWorld;
  Vec3 velocity_{0, 0, 0};
  Vec3 angular_velocity_{0, 0, 0};
  Vec3 pending_dv_{0, 0, 0};  // velocity change waiting for the next step
  Vec3 pending_force_{0, 0, 0};
  Vec3 pending_torque_{0, 0, 0};
};

}  // namespace bw
