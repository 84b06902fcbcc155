/*
 * Walks a character from input axes, trails it with a camera and lets marked spots make it perform
 * an action. The character takes its steering in fixed_update, which also counts down the hold set
 * by play_action, and update only passes the results on to the animator. The camera works in
 * late_update from the target's position and its own smoothed focus point. Action spots keep a
 * contact count per character and reach the character through play_action, so the hold they cause
 * ends on physics time.
 */
#include "platform/movers/third_person.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace bw {
namespace {

// Drops the vertical part, so a camera looking down does not slow the walk. A view straight up or
// down leaves no horizontal direction, and the result is then zero instead of a division by almost
// nothing.
Vec3 flat(Vec3 v) {
  v.y = 0;
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : Vec3(0);
}

// A world without input reads as a stick at rest, so callers need no check of their own.
float axis(const World& w, const std::string& name) {
  const Input* in = w.facility<Input>();
  return in != nullptr ? in->get_axis(name) : 0.0f;
}

// Frame-rate independent share of the way closed in `dt` at `rate` per second.
float approach(float rate, float dt) { return 1.0f - std::exp(-std::max(rate, 0.0f) * dt); }

}  // namespace

// --- character ------------------------------------------------------------------------------

Animator* ThirdPersonCharacter::animator() const { return object()->get_in_children<Animator>(); }

// A new action replaces the time left of the one before; it is not added. A negative time counts
// as 0 and holds nothing. Clearing move_ here lets the animator's speed drop without waiting for
// the next physics step.
void ThirdPersonCharacter::play_action(const std::string& trigger, float seconds) {
  if (Animator* a = animator()) a->set_trigger(trigger);
  acting_left_ = std::max(seconds, 0.0f);
  move_ = Vec3(0);
}

void ThirdPersonCharacter::fixed_update() {
  World& w = *world();
  const float dt = static_cast<float>(w.time().fixed_delta);
  // Counted down before acting() is asked below, so the step in which the hold reaches 0 can
  // already move the character.
  acting_left_ = std::max(acting_left_ - dt, 0.0f);
  Vec3 fwd(0, 0, 1), right(1, 0, 0);
  if (const Object* cam = camera.get()) {
    fwd = flat(cam->forward());
    right = flat(cam->right());
  }
  Vec3 dir = right * axis(w, horizontal_axis) + fwd * axis(w, vertical_axis);
  // The length is capped so that a diagonal is no faster: axes (1, 1) give 1.41 and count as 1,
  // while half a stick stays 0.5 and walks at half speed.
  const float amount = std::min(glm::length(dir), 1.0f);
  dir = amount < dead_zone || acting() ? Vec3(0) : glm::normalize(dir) * amount;

  Rigidbody* rb = object()->get<Rigidbody>();
  if (rb != nullptr && rb->is_kinematic) dir = Vec3(0);
  move_ = dir;
  walking_ = glm::length(dir) > 0;
  if (rb != nullptr) {
    const Vec3 v = rb->velocity();
    // Only the horizontal speed is steered. The body's own vertical speed is written back, or
    // falling and jumping would stop at the next step.
    rb->set_velocity(Vec3(dir.x * move_speed, v.y, dir.z * move_speed));
  } else {
    object()->translate(dir * move_speed * dt);
  }
  // A zero direction has no heading and cannot be normalized, so a standing character keeps the
  // rotation it had.
  if (walking_) {
    const Quat want = glm::quatLookAtLH(glm::normalize(Vec3(dir.x, 0, dir.z)), Vec3(0, 1, 0));
    object()->set_rotation(glm::slerp(object()->rotation(), want, approach(turn_rate, dt)));
  }
}

// The ray starts 0.1 above the origin, so it does not begin inside the floor, and is 0.25 long:
// ground down to 0.15 below the origin counts.
bool ThirdPersonCharacter::grounded() const {
  RaycastHit hit;
  return raycast(*world(), object()->position() + Vec3(0, 0.1f, 0), Vec3(0, -1, 0), 0.25f, all_layers, hit, QueryTriggers::ignore,
                 object());
}

void ThirdPersonCharacter::jump() {
  // Every walker's jump is bound to the one button; only the one in play answers.
  if (!active_and_enabled() || acting() || !grounded()) return;
  Rigidbody* rb = object()->get<Rigidbody>();
  if (rb == nullptr || rb->is_kinematic) return;
  const Vec3 v = rb->velocity();
  // The upward speed is set, not added, so the height of a jump does not depend on the vertical
  // speed before it; the run-up carries on sideways.
  rb->set_velocity(Vec3(v.x, jump_speed, v.z));
  airborne_ = true;
}

void ThirdPersonCharacter::update() {
  Animator* a = animator();
  // Just after take-off the ray still finds the ground: at 4.5 units per second, 0.02 s lifts the
  // body 0.09, less than the 0.15 the ray reaches. Waiting until the body no longer rises keeps
  // the flag from being cleared at once. This comes before the animator check, so the flag also
  // clears without one.
  if (const Rigidbody* rb = object()->get<Rigidbody>(); airborne_ && (rb == nullptr || (rb->velocity().y <= 0.0f && grounded())))
    airborne_ = false;
  if (a == nullptr) return;
  a->set_bool(air_parameter, airborne_);
  a->set_bool(walk_parameter, walking_);
  a->set_bool(idle_parameter, !walking_);
  a->set_float(speed_parameter, glm::length(move_));
}

// With fixed_update no longer steering, the body would slide on at its last walking speed. Its
// vertical speed stays, so a character disabled in mid-air still falls.
void ThirdPersonCharacter::on_disable() {
  move_ = Vec3(0);
  walking_ = false;
  if (Rigidbody* rb = object()->get<Rigidbody>(); rb != nullptr && !rb->is_kinematic)
    rb->set_velocity(Vec3(0, rb->velocity().y, 0));
}

void ThirdPersonCharacter::describe(TypeBuilder<ThirdPersonCharacter>& t) {
  t.field<&ThirdPersonCharacter::camera>("camera", "the view the joystick steers in");
  t.field<&ThirdPersonCharacter::controls>("controls", "the character's on-screen control group");
  t.field<&ThirdPersonCharacter::move_speed>("move_speed", "walking speed at full stick, units per second");
  t.field<&ThirdPersonCharacter::turn_rate>("turn_rate", "how fast it turns to face where it walks");
  t.field<&ThirdPersonCharacter::dead_zone>("dead_zone", "stick deflection below which it stands");
  t.field<&ThirdPersonCharacter::horizontal_axis>("horizontal_axis", "input axis for sideways");
  t.field<&ThirdPersonCharacter::vertical_axis>("vertical_axis", "input axis for forwards");
  t.field<&ThirdPersonCharacter::walk_parameter>("walk_parameter", "animator bool, true while walking");
  t.field<&ThirdPersonCharacter::idle_parameter>("idle_parameter", "animator bool, true while standing");
  t.field<&ThirdPersonCharacter::speed_parameter>("speed_parameter", "animator float, stick deflection 0..1");
  t.field<&ThirdPersonCharacter::jump_speed>("jump_speed", "upward speed of a jump");
  t.field<&ThirdPersonCharacter::air_parameter>("air_parameter", "animator bool, true from a jump until it lands");
  t.handler<&ThirdPersonCharacter::jump>("jump");
}

// --- camera ---------------------------------------------------------------------------------

void ThirdPersonCamera::start() {
  if (const Object* t = target.get()) {
    // Starting at the target avoids a first glide from the world origin. Later the focus only
    // moves by the smoothing in late_update.
    focus_ = t->position() + target_offset;
    yaw_ = t->euler().y;
  }
}

void ThirdPersonCamera::late_update() {
  const Object* t = target.get();
  if (t == nullptr) return;
  World& w = *world();
  const float dt = static_cast<float>(w.time().delta);
  const float look_x = axis(w, look_x_axis);
  yaw_ += look_x * look_speed * dt;
  // Look input of any size suspends the swing for that frame, so the two do not pull against each
  // other.
  if (follow_heading > 0.0f && look_x == 0.0f) {
    // The remainder is the shorter way round, between -180 and 180: heading 350 and yaw 10 give
    // -20, not 340. It also copes with yaw_, which is never wrapped.
    const float behind = std::remainder(t->euler().y - yaw_, 360.0f);
    yaw_ += behind * approach(follow_heading, dt);
  }
  // The pitch field is both the setting and the live state, so a value set from outside is carried
  // on from here, within the limits.
  pitch = std::clamp(pitch - axis(w, look_y_axis) * look_speed * dt, min_pitch, max_pitch);
  // The exponential share makes the lag independent of frame rate: at rate 10 a frame of 1/60 s
  // closes about 15% of the gap, and two half frames close as much as one whole.
  focus_ = glm::mix(focus_, t->position() + target_offset, approach(follow_rate, dt));
  const Quat rot = quat_from_euler(Vec3(pitch, yaw_, 0));
  const Vec3 back = -bw::forward(rot);
  // One ray down the middle and four round the edge of the near plane, so a thin post beside
  // the line of sight pulls the camera in before it cuts through the picture.
  float d = distance;
  const Vec3 side = bw::right(rot) * camera_radius, lift = bw::up(rot) * camera_radius;
  for (const Vec3& off : {Vec3(0), side, -side, lift, -lift}) {
    RaycastHit hit;
    // The nearest hit of the five rays wins. The camera stops 0.2 short of it but no nearer than
    // 0.3 to the focus: a hit at 2.0 gives 1.8, one at 0.4 gives 0.3.
    if (raycast(w, focus_ + off, back, distance, static_cast<std::uint32_t>(obstacle_layers), hit, QueryTriggers::ignore, t))
      d = std::min(d, std::max(hit.distance - 0.2f, 0.3f));
  }
  // The extra half unit stops the view flickering at the limit: with close_distance 1 it goes to
  // the eyes below 1 and comes back only at 1.5.
  if (close_distance > 0.0f) close_ = d < close_distance || (close_ && d < close_distance + 0.5f);
  if (close_) {
    // At the eyes the target's own head is behind the near plane, so it leaves the picture.
    const Quat heading = quat_from_euler(Vec3(0, yaw_, 0));
    // Taken from the target itself, not the lagging focus_, so the eyes stay with the head. Only
    // the yaw moves them forward; looking down does not push them towards the floor.
    object()->set_position(t->position() + target_offset + bw::forward(heading) * eye_forward);
    object()->set_rotation(rot);
    return;
  }
  object()->set_position(focus_ + back * d);
  object()->set_rotation(rot);
}

void ThirdPersonCamera::describe(TypeBuilder<ThirdPersonCamera>& t) {
  t.field<&ThirdPersonCamera::target>("target", "the character followed");
  t.field<&ThirdPersonCamera::target_offset>("target_offset", "point looked at, from the target's origin");
  t.field<&ThirdPersonCamera::distance>("distance", "how far behind the camera stays");
  t.field<&ThirdPersonCamera::pitch>("pitch", "degrees looking down");
  t.field<&ThirdPersonCamera::min_pitch>("min_pitch", "lowest pitch");
  t.field<&ThirdPersonCamera::max_pitch>("max_pitch", "highest pitch");
  t.field<&ThirdPersonCamera::look_speed>("look_speed", "degrees per second per unit of look axis");
  t.field<&ThirdPersonCamera::follow_rate>("follow_rate", "how fast it catches up with the target");
  t.field<&ThirdPersonCamera::look_x_axis>("look_x_axis", "input axis that turns the view");
  t.field<&ThirdPersonCamera::look_y_axis>("look_y_axis", "input axis that tilts the view");
  t.field<&ThirdPersonCamera::camera_radius>("camera_radius", "how far round its line of sight scenery pulls it in");
  t.field<&ThirdPersonCamera::obstacle_layers>("obstacle_layers", "layer mask of what pulls the camera in (-1: all)");
  t.field<&ThirdPersonCamera::follow_heading>("follow_heading", "rate the view swings behind the target's heading (0: never)");
  t.field<&ThirdPersonCamera::close_distance>("close_distance",
                                              "pulled in nearer than this, the view moves to the eyes (0: never)");
  t.field<&ThirdPersonCamera::eye_forward>("eye_forward", "how far ahead of the focus the eyes are");
}

// --- action spot ----------------------------------------------------------------------------

ThirdPersonCharacter* ActionSpot::character_of(const Contact& c) const {
  Object* o = c.object;
  if (o == nullptr) return nullptr;
  // The collider may sit on a child while the tag is on the body's object, or the other way round,
  // so both are tried for the tag and then for the character.
  Object* holder = c.body != nullptr ? c.body->object() : o;
  if (!o->compare_tag(character_tag) && !holder->compare_tag(character_tag)) return nullptr;
  if (auto* ch = o->get_in_parent<ThirdPersonCharacter>()) return ch;
  return holder->get_in_parent<ThirdPersonCharacter>();
}

bool ActionSpot::occupied() const {
  return std::any_of(inside_.begin(), inside_.end(), [](const Inside& i) { return i.character && i.contacts > 0; });
}

// Works the state out afresh from inside_ and automatic, so it must be called after a change to
// either.
void ActionSpot::show_button() {
  if (Object* b = action_button.get()) b->set_active(!automatic && occupied());
}

void ActionSpot::act(ThirdPersonCharacter& ch) {
  // The character is placed before the action starts, so the animation plays from the stand point;
  // without one it acts where it is.
  if (const Object* sp = stand_point.get()) {
    ch.object()->set_position(sp->position());
    ch.object()->set_rotation(sp->rotation());
  }
  ch.play_action(action_trigger, action_seconds);
  ++played_;
}

void ActionSpot::on_trigger_enter(const Contact& c) {
  ThirdPersonCharacter* ch = character_of(c);
  if (ch == nullptr) return;
  // One entry per character holds its contact count: two colliders entering give 1, then 2, and
  // the character is gone only when both have left.
  auto it = std::find_if(inside_.begin(), inside_.end(), [ch](const Inside& i) { return i.character == ch; });
  if (it == inside_.end()) it = inside_.insert(inside_.end(), Inside{ch, 0});
  // A character touching with several colliders acts once, on its first.
  if (++it->contacts == 1 && automatic) act(*ch);
  show_button();
}

void ActionSpot::on_trigger_exit(const Contact& c) {
  ThirdPersonCharacter* ch = character_of(c);
  // The test also does the counting down. Entries whose character no longer exists go first, so a
  // null ch matches none of those left.
  std::erase_if(inside_, [ch](Inside& i) { return !i.character || (i.character == ch && --i.contacts <= 0); });
  show_button();
}

void ActionSpot::set_automatic(bool a) {
  // Setting the same value again must not replay the action for those inside. Switching to
  // automatic plays it for each character inside, whereas press() serves one.
  if (a == automatic) return;
  automatic = a;
  if (automatic)
    for (auto& i : inside_)
      if (ThirdPersonCharacter* ch = i.character.get(); ch != nullptr && i.contacts > 0) act(*ch);
  show_button();
}

// Entries stay in order of arrival, so the character that has been inside longest acts; with
// nobody inside nothing happens.
void ActionSpot::press() {
  for (auto& i : inside_)
    if (ThirdPersonCharacter* ch = i.character.get(); ch != nullptr && i.contacts > 0) return act(*ch);
}

void ActionSpot::on_disable() {
  // Contacts counted before the spot was disabled are forgotten, and the empty list makes
  // show_button hide the button.
  inside_.clear();
  show_button();
}

void ActionSpot::describe(TypeBuilder<ActionSpot>& t) {
  t.field<&ActionSpot::action_trigger>("action_trigger", "animator trigger of the action");
  t.field<&ActionSpot::action_seconds>("action_seconds", "how long the character holds still for it");
  t.field<&ActionSpot::automatic>("automatic", "play the action at once instead of on the button");
  t.field<&ActionSpot::action_button>("action_button", "shown while a character stands inside a manual spot");
  t.field<&ActionSpot::stand_point>("stand_point", "where the character stands for the action");
  t.field<&ActionSpot::character_tag>("character_tag", "tag of the characters that can act here");
  t.handler<&ActionSpot::press>("press");
  // Going through the handler also plays the action and refreshes the button, which writing the
  // automatic field alone does not.
  t.handler<&ActionSpot::set_automatic>("set_automatic");
}

}  // namespace bw
