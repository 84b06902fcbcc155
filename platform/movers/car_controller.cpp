/*
 * Drives a Rigidbody like a car by editing its velocity on each fixed step. Pedals and steering
 * are merged from buttons, set values and optional input axes, then a downward ray decides whether
 * the wheels can act. On the ground the step changes forward speed, damps sideways slip and sets
 * the yaw rate; in the air the body's velocity is left to the physics.
 */
#include "platform/movers/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw {

float CarController::throttle() const {
  // The sources add up before the clamp: accelerate and brake held together cancel out, and a set
  // throttle of 0.5 plus the accelerate button gives 1.5, cut to 1.
  float t = throttle_ + (accelerate_ ? 1.0f : 0.0f) - (brake_ ? 1.0f : 0.0f);
  if (use_input_axes)
    if (const Input* in = world()->facility<Input>()) t += in->get_axis(throttle_axis);
  return std::clamp(t, -1.0f, 1.0f);
}

float CarController::steering() const {
  float s = steering_ + (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f);
  if (use_input_axes)
    if (const Input* in = world()->facility<Input>()) s += in->get_axis(steer_axis);
  return std::clamp(s, -1.0f, 1.0f);
}

void CarController::fixed_update() {
  Rigidbody* rb = object()->get<Rigidbody>();
  if (rb == nullptr || rb->is_kinematic) {
    forward_speed_ = 0;
    return;
  }
  const float dt = static_cast<float>(world()->time().fixed_delta);
  const float thr = canControl ? throttle() : 0.0f;
  const float steer = canControl ? steering() : 0.0f;
  Object& car = *object();
  const Vec3 up = car.up();
  RaycastHit hit;
  // The ray starts 0.5 above the origin and is 0.5 longer than the clearance, so it still reaches
  // ground_clearance below the origin, and a road level with the origin is not missed.
  grounded_ =
      raycast(*world(), car.position() + up * 0.5f, -up, 0.5f + ground_clearance, all_layers, hit, QueryTriggers::ignore, &car);
  Vec3 v = rb->velocity();
  Vec3 fwd = car.forward();
  // Driving works in the horizontal plane, so a slope does not tilt the push. A car pointing
  // straight up or down has no heading left, and the step ends here.
  fwd.y = 0;
  if (glm::length(fwd) < 1e-4f) return;
  fwd = glm::normalize(fwd);
  forward_speed_ = glm::dot(v, fwd);
  if (!grounded_) return;

  const float fs = forward_speed_;
  float a = 0;
  // Throttle against the current motion brakes, otherwise it accelerates up to the limit. Rolling
  // back at -3 with full throttle gives 16, the brake rate; at 5 it gives 8; at max_speed or above
  // it gives 0, which does not slow the car. Negative throttle brakes above 0.5 and reverses below
  // that. With no throttle, the resistance is capped at what stops the car within this step: at
  // speed 0.01 and dt 0.02 that is 0.5, not 1.5, so it does not start rolling the other way.
  if (thr > 0)
    a = fs < 0 ? brake_deceleration * thr : (fs < max_speed ? acceleration * thr : 0.0f);
  else if (thr < 0)
    a = fs > 0.5f ? brake_deceleration * thr : (fs > -reverse_speed ? acceleration * thr : 0.0f);
  else
    a = -std::copysign(std::min(std::abs(fs) / dt, rolling_resistance), fs);
  v += fwd * a * dt;

  const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), fwd));
  // Exponential decay keeps the grip independent of the step length. With grip 8 and dt 0.02,
  // about 15 percent of the sideways speed goes in one step.
  v -= right * glm::dot(v, right) * (1.0f - std::exp(-grip * dt));

  Vec3 w = rb->angular_velocity();
  // Yaw grows with speed up to 4 units per second: at speed 2 and full lock, 70 becomes 35 degrees
  // per second. A standing car does not turn, and reversing flips the sign. The other two
  // components keep the body's own spin.
  w.y = glm::radians(steer * turn_rate * std::clamp(glm::dot(v, fwd) / 4.0f, -1.0f, 1.0f));
  rb->set_angular_velocity(w);
  rb->set_velocity(v);
}

// Lets go of the held buttons, so a press from before the disable does not drive the car later.
// Values from set_throttle() and set_steering() stay.
void CarController::on_disable() { accelerate_ = brake_ = left_ = right_ = false; }

void CarController::describe(TypeBuilder<CarController>& t) {
  t.field<&CarController::canControl>("canControl", "the driving controls reach the car");
  t.field<&CarController::max_speed>("max_speed", "top speed forwards, units per second");
  t.field<&CarController::reverse_speed>("reverse_speed", "top speed backwards");
  t.field<&CarController::acceleration>("acceleration", "units per second squared at full throttle");
  t.field<&CarController::brake_deceleration>("brake_deceleration", "units per second squared at full brake");
  t.field<&CarController::rolling_resistance>("rolling_resistance", "slowing with no pedal pressed");
  t.field<&CarController::turn_rate>("turn_rate", "degrees per second at full lock once moving");
  t.field<&CarController::grip>("grip", "how fast sideways slip dies away, per second");
  t.field<&CarController::ground_clearance>("ground_clearance", "how far below the origin the road may be");
  t.field<&CarController::use_input_axes>("use_input_axes", "also drive from the input axes");
  t.field<&CarController::throttle_axis>("throttle_axis", "input axis for throttle (+) and brake (-)");
  t.field<&CarController::steer_axis>("steer_axis", "input axis for steering");
  t.handler<&CarController::accelerate>("accelerate");
  t.handler<&CarController::brake>("brake");
  t.handler<&CarController::steer_left>("steer_left");
  t.handler<&CarController::steer_right>("steer_right");
  t.handler<&CarController::set_throttle>("set_throttle");
  t.handler<&CarController::set_steering>("set_steering");
}

}  // namespace bw
