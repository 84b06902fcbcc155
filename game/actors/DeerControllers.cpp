/*
 * Drives a pet from stick input through the states normal, onAir, flying and vualting.
 * fixed_update() reads the input and runs the steps of curState; update() repeats the ground check
 * and feeds the animator in the normal state only. The steps share move, moveAmount and delta, so
 * order counts: movement_step() prepares what heading_step() and animation_step() use. Between
 * ticks, button handlers change the state, the speed and the hit volumes.
 */
#include "game/actors/DeerControllers.hpp"

#include <algorithm>
#include <cmath>

#include "game/actors/CameraManagerAnim.hpp"
#include "game/actors/DeerStates.hpp"
#include "game/actors/PlayerController.hpp"
#include "game/actors/actor_util.hpp"
#include "game/state/GameConstants.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/scene/registry.hpp"

BW_ENUM_NAMES(brightwood::DeerState, "normal", "onAir", "vualting", "flying");

namespace brightwood {

void DeerControllers::start() {
  rigid = object()->get<bw::Rigidbody>();
  anim = object()->get<bw::Animator>();
  runBtn = false;
}

// An attached DeerStates has the last word; on_ground_ serves pets without one. set_on_ground()
// writes both, so they agree.
bool DeerControllers::onGround() const {
  if (const DeerStates* s = states.get()) return s->onGround;
  return on_ground_;
}

void DeerControllers::set_on_ground(bool g) {
  on_ground_ = g;
  if (DeerStates* s = states.get()) s->onGround = g;
}

// With no fall time, a pet that was off the ground lands only within 0.05 of it.
bool DeerControllers::GroundCheck() { return ground_probe(0); }

// Snaps the pet to ground within reach and reports whether it stands. A grounded pet may drop by
// step_down; one in the air only by what it falls in fall_time plus 0.05, so 10 per second over
// 0.02 s reaches 0.25.
bool DeerControllers::ground_probe(float fall_time) {
  bw::RaycastHit hit;
  const bw::Vec3 feet = object()->position();
  const bw::Rigidbody* rb = rigid.get();
  const float falling = rb != nullptr ? std::max(0.0f, -rb->velocity().y) : 0.0f;
  // Snapping to anything within the ray's reach would drop a falling pet metres in one frame.
  const float reach = probe_ground_ ? step_down : falling * fall_time + 0.05f;
  constexpr std::uint32_t ground_layers = bw::all_layers & ~(1u << layers::water);
  // The ray starts 0.5 above the feet, so it finds ground the pet has sunk into or a low step,
  // where the difference is negative and passes. It ends 2.8 below them, and the reach test then
  // rejects what is too far.
  probe_ground_ = bw::raycast(*world(), feet + bw::Vec3(0, 0.5f, 0), bw::Vec3(0, -1, 0), 3.3f, ground_layers, hit,
                              bw::QueryTriggers::ignore, object()) &&
                  feet.y - hit.point.y <= reach;
  if (probe_ground_) {
    object()->set_position(hit.point);
    return true;
  }
  // No ground was found, but a body that note_rest() saw holding still counts as standing.
  return resting_;
}

void DeerControllers::note_rest() {
  // Held up by something the ray misses: the body neither fell nor is falling since the last step.
  const float y = object()->position().y;
  const bw::Rigidbody* rb = rigid.get();
  // Compares heights one fixed step apart. The first step has nothing to compare with, and the
  // velocity test keeps a body that has begun to fall from counting as at rest.
  resting_ = has_last_y_ && !probe_ground_ && std::abs(y - last_y_) < 0.002f && rb != nullptr && rb->velocity().y > -0.1f;
  last_y_ = y;
  has_last_y_ = true;
}

void DeerControllers::update() {
  if (isDead) return;
  delta = static_cast<float>(world()->time().delta);
  if (curState != DeerState::normal) return;
  set_on_ground(GroundCheck());
  animation_step();
}

void DeerControllers::fixed_update() {
  input_step();
  if (isDead) return;
  delta = static_cast<float>(world()->time().fixed_delta);
  // Has to come before the probe, which returns resting_ when its ray finds nothing.
  note_rest();
  switch (curState) {
    case DeerState::normal:
      set_on_ground(ground_probe(delta));
      movement_step();
      heading_step();
      turning_step();
      break;
    case DeerState::onAir:
      set_on_ground(ground_probe(delta));
      air_time_step();
      break;
    case DeerState::flying:
      // Flying makes no ground probe, so movement_step() works from the onGround value left by the
      // normal state.
      movement_step();
      heading_step();
      break;
    case DeerState::vualting:
      break;
  }
}

void DeerControllers::input_step() {
  const bw::World& w = *world();
  vertical = actors::axis(w, "Vertical");
  horizontal = actors::axis(w, "Horizontal");
  // The ball game takes the stick: the dog stays where it watches the ball from.
  if (const PlayerController* ball = PlayerController::pc.get(); ball != nullptr && ball->steering()) vertical = horizontal = 0;
  // The cap of 0.72 keeps vertical under the 0.75 at which movement_step() changes to its faster
  // factor, so a pet indoors does not run.
  if (inHouse) {
    if (vertical >= 0.75f) vertical = 0.72f;
    if (horizontal >= 0.75f) horizontal = 0.72f;
  }
}

void DeerControllers::movement_step() {
  bw::Rigidbody* rb = rigid.get();
  // Brakes an idle pet on the ground. moveAmount is still the previous step's value here, and in
  // the air damping is off so the fall is not slowed.
  if (rb != nullptr) rb->linear_damping = moveAmount <= 0.05f && onGround() ? 4.0f : 0.0f;
  if (!onGround()) return;
  // Sideways input counts only at full deflection; anything between -1 and 1 is dropped.
  if (horizontal > -1.0f && horizontal < 1.0f) horizontal = 0;
  moveAmount = std::clamp(std::abs(vertical) + std::abs(horizontal), 0.0f, 1.0f);
  if (const CameraManagerAnim* cam = camHolder.get()) {
    if (vertical < 0) vertical *= 0.5f;
    // Full forward gives 5 and, at a moveSpeed of 6, a speed of 30. Full back is halved to -0.5
    // and takes factor 3, giving 1.5 and a speed of 9, as moveAmount was taken before the halving.
    const float factor = vertical < 0.75f ? 3.0f : 5.0f;
    move = cam->object()->forward() * vertical * factor;
    move.y = 0;
  } else {
    move = object()->forward();
  }
  if (rb != nullptr) rb->set_velocity(move * (moveSpeed * moveAmount));
}

void DeerControllers::heading_step() {
  bw::Vec3 dir(move.x, 0, move.z);
  // Without movement the pet keeps its own heading; the second length test leaves it alone if that
  // points straight up or down, since a zero vector cannot be normalized.
  if (glm::length(dir) < 1e-6f) dir = object()->forward();
  dir.y = 0;
  if (glm::length(dir) < 1e-6f) return;
  const bw::Quat want = glm::quatLookAtLH(glm::normalize(dir), bw::Vec3(0, 1, 0));
  object()->set_rotation(glm::slerp(object()->rotation(), want, std::clamp(rotateSpeed * delta, 0.0f, 1.0f)));
}

void DeerControllers::turning_step() {
  const float x = actors::axis(*world(), "Mouse X") * lionRotateSpeed;
  // Multiplied on the left, so the turn is about the world's vertical axis even when the pet is
  // tilted.
  object()->set_rotation(bw::quat_from_euler(bw::Vec3(0, x * delta, 0)) * object()->rotation());
  // Makes the legs move while turning on the spot: an x of 30 adds about 0.52, and the addition is
  // capped at 0.75.
  moveAmount += std::min(std::abs(x) * glm::pi<float>() / 180.0f, 0.75f);
}

void DeerControllers::air_time_step() {
  airTime += delta;
  bw::Rigidbody* rb = rigid.get();
  // Takes a fixed 0.5 per call, not scaled by delta, so changing the fixed step changes the fall.
  if (rb != nullptr) rb->set_velocity(rb->velocity() - bw::Vec3(0, 0.5f, 0));
  // Reads the flag that fixed_update() has just set from the probe, so landing ends the air state
  // in the same step.
  if (onGround()) {
    curState = DeerState::normal;
    moveAmount = 0;
    if (rb != nullptr) rb->set_velocity(bw::Vec3(0));
    airTime = 0;
  }
}

void DeerControllers::animation_step() {
  // The input cap does not cover what turning_step() adds, so the indoor limit is applied again.
  if (inHouse && moveAmount > 0.75f) moveAmount = 0.72f;
  bw::Animator* a = anim.get();
  if (a == nullptr) return;
  if (runBtn) {
    a->set_float("vertical", moveAmount * 20, 0.3f, delta);
    a->set_float("horizontal", moveAmount, 0.3f, delta);
  } else {
    a->set_float("vertical", moveAmount, 0.025f, delta);
    a->set_float("horizontal", 0, 0.3f, delta);
  }
  a->set_bool("onAir", !onGround());
}

void DeerControllers::on_trigger_enter(const bw::Contact& c) {
  if (c.compare_tag("Dummy")) inHouse = true;
}
// Exit clears inHouse even if the pet still stands in another "Dummy" volume; the stay contact
// sets it again.
void DeerControllers::on_trigger_stay(const bw::Contact& c) {
  if (c.compare_tag("Dummy")) inHouse = true;
}
void DeerControllers::on_trigger_exit(const bw::Contact& c) {
  if (c.compare_tag("Dummy")) inHouse = false;
}

void DeerControllers::RunBtn(bool isRun) {
  runBtn = isRun;
  moveSpeed = isRun ? 11.0f : 6.0f;
}

void DeerControllers::trigger(const char* name) const {
  if (bw::Animator* a = anim.get()) a->set_trigger(name);
}

void DeerControllers::Attack1() { trigger("Attack1"); }
void DeerControllers::Attack2() { trigger("Attack2"); }
void DeerControllers::Creep() { trigger("Creep"); }
void DeerControllers::Jump() {
  trigger("Jump");
  // A leap, where the dog is given one: it keeps its run's speed through the air and comes down
  // as the air time pulls it, over a low bar in its way. The buttons call every dog; only the one
  // in play, standing on the ground, leaps.
  bw::Rigidbody* rb = rigid.get();
  if (jumpSpeed <= 0 || rb == nullptr || !active_and_enabled() || isDead || curState != DeerState::normal || !onGround()) return;
  bw::Vec3 v = rb->velocity();
  v.y = jumpSpeed;
  rb->set_velocity(v);
  // Off the ground by more than the probe's landing reach, so the first air step does not land it.
  object()->set_position(object()->position() + bw::Vec3(0, 0.06f, 0));
  // Puts the probe on its short reach instead of step_down. While the body rises that is 0.05,
  // less than the 0.06 lift, so the leap is not snapped back to the ground.
  probe_ground_ = false;
  curState = DeerState::onAir;
}

// A toggle: taking off needs ground under the pet, while a second press returns to normal from
// anywhere.
void DeerControllers::FlyBtnPress() {
  if (curState != DeerState::flying) {
    if (!GroundCheck()) return;
    flyInput = true;
    curState = DeerState::flying;
  } else {
    flyInput = false;
    curState = DeerState::normal;
  }
}

void DeerControllers::Die() {
  isDead = true;
  moveSpeed = 0;
  trigger("Died");
}

void DeerControllers::Revive() {
  isDead = false;
  moveSpeed = 33;
}

// All or nothing: an unknown part name, or a requested part without a box collider, switches
// nothing on. "Both" has a duration of its own.
void DeerControllers::ColliderEnable(std::string partName) {
  // The buttons call every dog; only the one in play swings.
  if (!active_and_enabled()) return;
  const bool want_head = partName == "Head" || partName == "Both";
  const bool want_leg = partName == "Leg" || partName == "Both";
  if (!want_head && !want_leg) return;
  bw::Object* h = want_head ? head.get() : nullptr;
  bw::Object* l = want_leg ? leg.get() : nullptr;
  const bool has_head = h != nullptr && h->get<bw::BoxCollider>() != nullptr;
  const bool has_leg = l != nullptr && l->get<bw::BoxCollider>() != nullptr;
  if ((want_head && !has_head) || (want_leg && !has_leg)) return;
  if (want_head) actors::switch_collider<bw::BoxCollider>(h, true);
  if (want_leg) actors::switch_collider<bw::BoxCollider>(l, true);
  const float seconds = partName == "Head" ? headColliderTime : partName == "Leg" ? legColliderTime : bothColliderTime;
  start_sequence(colliders_off(want_head, want_leg, seconds));
}

bw::Sequence DeerControllers::colliders_off(bool head_on, bool leg_on, float seconds) {
  // The parts are looked up again after the wait, since either may have changed or lost its
  // collider meanwhile.
  co_await bw::wait(seconds);
  bw::Object* h = head.get();
  bw::Object* l = leg.get();
  const bool has_head = h != nullptr && h->get<bw::BoxCollider>() != nullptr;
  const bool has_leg = l != nullptr && l->get<bw::BoxCollider>() != nullptr;
  if ((head_on && !has_head) || (leg_on && !has_leg)) co_return;
  if (head_on) actors::switch_collider<bw::BoxCollider>(h, false);
  if (leg_on) actors::switch_collider<bw::BoxCollider>(l, false);
}

void DeerControllers::describe(bw::TypeBuilder<DeerControllers>& t) {
  using D = DeerControllers;
  t.field<&D::moveSpeed>("moveSpeed", "speed multiplier of the velocity");
  t.field<&D::rotateSpeed>("rotateSpeed", "rate of turning towards where the pet runs");
  t.field<&D::CamPositions>("CamPositions", "offset from the pet at which the follow camera aims");
  t.field<&D::camHolder>("camHolder", "follow camera whose view steers the pet (optional)");
  t.field<&D::states>("states", "state flags; onGround is kept here");
  t.field<&D::lionRotateSpeed>("lionRotateSpeed", "degrees per second per unit of look drag, turning on the spot");
  // start() leaves this value alone, so a pet can begin in a state other than normal.
  t.field<&D::curState>("curState", "initial movement state");
  t.field<&D::head>("head", "object with the head's box hit volume");
  t.field<&D::leg>("leg", "object with the leg's box hit volume");
  t.field<&D::headColliderTime>("headColliderTime", "seconds the head volume stays on");
  t.field<&D::legColliderTime>("legColliderTime", "seconds the leg volume stays on");
  t.field<&D::bothColliderTime>("bothColliderTime", "seconds both volumes stay on");
  t.field<&D::jumpSpeed>("jumpSpeed", "upward speed of the leap Jump starts (0: no leap, the animation only)");
  t.handler<&D::RunBtn>("RunBtn");
  t.handler<&D::Attack1>("Attack1");
  t.handler<&D::Attack2>("Attack2");
  t.handler<&D::Creep>("Creep");
  t.handler<&D::Jump>("Jump");
  t.handler<&D::FlyBtnPress>("FlyBtnPress");
  t.handler<&D::Die>("Die");
  t.handler<&D::Revive>("Revive");
  t.handler<&D::ColliderEnable>("ColliderEnable");
}

BW_REGISTER_TYPE(DeerControllers);

}  // namespace brightwood
