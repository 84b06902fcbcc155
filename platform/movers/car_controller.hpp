#pragma once
#include <string>

#include "platform/scene/registry.hpp"

namespace bw {

// An arcade car on the Rigidbody of its object: pedals push along the car's forward direction
// while its wheels are on the ground (a ray down from the body), sideways slip is taken out by
// tyre grip and steering turns the body in proportion to its speed. Give the body
// freeze_rotation_x and freeze_rotation_z so it never rolls over.
//
// Controls come from the on-screen driving buttons (accelerate, brake, steer_left, steer_right,
// bound as hold handlers) and, with use_input_axes, from the input axes. While `canControl` is
// false the car ignores all of them and rolls to a stop; a kinematic body stops it dead.
class CarController final : public Behaviour {
 public:
  bool canControl = true;
  float max_speed = 20.0f;  // units per second, forwards
  float reverse_speed = 6.0f;
  float acceleration = 8.0f;  // units per second squared at full throttle
  float brake_deceleration = 16.0f;
  float rolling_resistance = 1.5f;  // slowing with no pedal pressed
  float turn_rate = 70.0f;          // degrees per second at full lock, once the car is moving
  float grip = 8.0f;                // how fast sideways slip dies away, per second
  float ground_clearance = 0.6f;    // how far below the body's origin the road may be
  bool use_input_axes = false;
  std::string throttle_axis = "Vertical";
  std::string steer_axis = "Horizontal";

  // Hold handlers of the driving buttons.
  void accelerate(bool held) { accelerate_ = held; }
  void brake(bool held) { brake_ = held; }
  void steer_left(bool held) { left_ = held; }
  void steer_right(bool held) { right_ = held; }
  // -1 (full brake or reverse) .. 1 (full throttle); -1 (left) .. 1 (right).
  void set_throttle(float t) { throttle_ = t; }
  void set_steering(float s) { steering_ = s; }

  float throttle() const;
  float steering() const;
  float forward_speed() const { return forward_speed_; }
  bool grounded() const { return grounded_; }

  void fixed_update() override;
  void on_disable() override;
  static void describe(TypeBuilder<CarController>& t);

 private:
  bool accelerate_ = false, brake_ = false, left_ = false, right_ = false;
  float throttle_ = 0.0f, steering_ = 0.0f;
  float forward_speed_ = 0.0f;
  bool grounded_ = false;
};

}  // namespace bw
