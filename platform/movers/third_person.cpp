#include "platform/movers/third_person.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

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
    focus_ = t->position() + target_offset;
    yaw_ = t->euler().y;
  }
  shown_distance_ = want_distance_ = distance;
}

float ThirdPersonCamera::sweep_radius() const {
  const Camera* cam = object()->get<Camera>();
  return std::max(camera_radius, (cam != nullptr ? cam->near_plane_reach() : 0.45f) + 0.05f);
}

float ThirdPersonCamera::clear_distance(World& w, Vec3 from, Vec3 back, float want, const Object* t) const {
  RaycastHit hit;
  const auto mask = static_cast<std::uint32_t>(obstacle_layers);
  const float r = sweep_radius();
  // The line of sight first.
  float d = want;
  if (raycast(w, from, back, want, mask, hit, QueryTriggers::ignore, t)) d = hit.distance;
  // Then a sphere round the near plane swept along it, stopping where it first touches.
  if (!sphere_cast(w, from, r, back, d, mask, hit, QueryTriggers::ignore, t)) return d;
  if (hit.distance > 0.05f) return hit.distance;
  // The player's head is close to a wall, so the sphere touches at once. Any place further
  // along the line of sight whose sphere touches nothing will do (above the wall, past the door
  // jamb): the furthest of a few.
  auto free = [&](float at) {
    RaycastHit h;
    return !sphere_cast(w, from + back * at, r, back, 0.02f, mask, h, QueryTriggers::ignore, t);
  };
  for (int k = 0; k < 8; ++k) {
    const float at = d * (1.0f - static_cast<float>(k) / 8.0f);
    if (at > r && free(at)) return at;
  }
  return 0.0f;
}

ThirdPersonCamera::View ThirdPersonCamera::judge(World& w, float lift, float share, const Object* t) const {
  View v;
  v.lift = lift;
  v.want = distance * share;
  const Quat rot = quat_from_euler(Vec3(pitch + lift, yaw_, 0));
  const Vec3 fwd = bw::forward(rot);
  v.clear = clear_distance(w, focus_, -fwd, v.want, t);
  const Vec3 eye = focus_ - fwd * v.clear;
  const auto mask = static_cast<std::uint32_t>(obstacle_layers);
  // Floors and ground are what a view looks down on; anything else counts: how deep into the
  // picture a wall stands along a ray, or none.
  auto wall_depth = [&](Vec3 dir, float length) {
    RaycastHit hit;
    if (!raycast(w, eye, dir, length, mask, hit, QueryTriggers::ignore, t) || hit.normal.y >= 0.7f) return length + 1.0f;
    return glm::dot(hit.point - eye, fwd);
  };
  // Eight rays round the middle of the picture, each finding how deep a wall stands in it.
  // Walls between the camera and the player (a doorway's sides, a room's corner) hide what they
  // cross; walls just beyond him in nearly all of them make a picture of walls; and inside a
  // room a low view is mostly its far walls (more than the top row of rays meets walls within a
  // room's width beyond him).
  const Camera* cam = object()->get<Camera>();
  const float tv = std::tan(glm::radians(cam != nullptr ? cam->field_of_view : 60.0f) * 0.5f) * 0.6f;
  const float th = tv * 16.0f / 9.0f;
  const float beyond = v.clear + 1.5f, room_depth = v.clear + 12.0f;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy) {
      if (sx == 0 && sy == 0) continue;
      const float depth = wall_depth(glm::normalize(fwd + bw::right(rot) * (th * sx) + bw::up(rot) * (tv * sy)), room_depth);
      v.near_walls += depth < v.clear;
      v.close_walls += depth < beyond;
      v.room_walls += depth < room_depth;
    }
  // A wall just beyond the player, square in the middle: the picture would be that wall.
  v.wall_ahead = wall_depth(fwd, beyond) < beyond;
  const float room = close_distance > 0.0f ? close_distance : 0.5f;
  v.roomy = v.clear >= room;
  v.good = v.roomy && v.near_walls <= 2 && !v.wall_ahead && v.close_walls < 6 && v.room_walls <= 2;
  // Rising or coming closer only as far as needed.
  v.cost = lift / 15.0f + (1.0f - v.clear / std::max(distance, 0.01f)) * 2.5f + 0.5f * static_cast<float>(v.near_walls) +
           0.25f * static_cast<float>(v.close_walls);
  return v;
}

void ThirdPersonCamera::late_update() {
  const Object* t = target.get();
  if (t == nullptr) return;
  World& w = *world();
  const float dt = static_cast<float>(w.time().delta);
  const float look_x = axis(w, look_x_axis);
  yaw_ += look_x * look_speed * dt;
  if (follow_heading > 0.0f && look_x == 0.0f) {
    const float behind = std::remainder(t->euler().y - yaw_, 360.0f);
    yaw_ += behind * approach(follow_heading, dt);
  }
  pitch = std::clamp(pitch - axis(w, look_y_axis) * look_speed * dt, min_pitch, max_pitch);
  focus_ = glm::mix(focus_, t->position() + target_offset, approach(follow_rate, dt));

  // Where scenery stands in the way or walls would fill the picture, the view rises over them
  // (rooms open to the sky) or comes closer: the least change that sees the player and the
  // room round him, else the view that sees most. Views are judged cheapest first and the
  // search stops once no dearer one could win, so in the open it costs one judgement.
  struct Try {
    float lift, share, bound;
  };
  Try tries[16];
  int n = 0;
  const float rise = std::max(rise_pitch - pitch, 0.0f);
  for (float lift = 0;; lift = std::min(lift + 15.0f, rise)) {
    for (const float share : {1.0f, 0.5f}) tries[n++] = {lift, share, lift / 15.0f + (1.0f - share) * 2.5f};
    if (lift >= rise || n >= 16) break;
  }
  std::sort(tries, tries + n, [](const Try& a, const Try& b) { return a.bound < b.bound; });
  View best;
  bool have_good = false;
  for (int i = 0; i < n; ++i) {
    if (have_good && tries[i].bound >= best.cost) break;
    const View v = judge(w, tries[i].lift, tries[i].share, t);
    // Short of a good view, one with room behind the player beats one at his eyes.
    const bool better = have_good ? v.good && v.cost < best.cost
                                  : v.good || i == 0 || v.roomy > best.roomy || (v.roomy == best.roomy && v.cost < best.cost);
    if (better) best = v;
    have_good = have_good || v.good;
  }
  // The view it had stays while it is still good and the new one is not much better, so the
  // camera does not swing between two views a step apart.
  if (chosen_ && (chosen_lift_ != best.lift || std::abs(chosen_share_ * distance - best.want) > 1e-3f)) {
    const View kept = judge(w, chosen_lift_, chosen_share_, t);
    if (kept.good && kept.cost < best.cost + 0.5f) best = kept;
  }
  chosen_ = true;
  chosen_lift_ = best.lift;
  chosen_share_ = best.want / std::max(distance, 0.01f);
  lift_ += (best.lift - lift_) * approach(10.0f, dt);
  want_distance_ += (best.want - want_distance_) * approach(10.0f, dt);

  Quat rot = quat_from_euler(Vec3(pitch + lift_, yaw_, 0));
  // The near plane stays out of scenery at once; the view eases back out.
  float d = clear_distance(w, focus_, -bw::forward(rot), want_distance_, t);
  if (d < std::min(best.clear, want_distance_) * 0.5f) {
    // On the way up the view would pass through the walls it rises over: cut to it instead.
    lift_ = best.lift;
    want_distance_ = best.want;
    rot = quat_from_euler(Vec3(pitch + lift_, yaw_, 0));
    d = shown_distance_ = best.clear;
  }
  const Vec3 back = -bw::forward(rot);
  shown_distance_ = d < shown_distance_ ? d : shown_distance_ + (d - shown_distance_) * approach(4.0f, dt);
  // Half a unit more room before the eyes give way, so the view does not flicker at the edge;
  // a view that rose clear of the walls needs no such margin.
  if (close_distance > 0.0f)
    close_ = best.clear < close_distance || (close_ && best.clear < close_distance + 0.5f && best.lift < 1.0f);
  if (close_) {
    // At the eyes the target's own head is behind the near plane, so it leaves the picture.
    const Quat heading = quat_from_euler(Vec3(0, yaw_, 0));
    object()->set_position(t->position() + target_offset + bw::forward(heading) * eye_forward);
    object()->set_rotation(quat_from_euler(Vec3(pitch, yaw_, 0)));
    return;
  }
  object()->set_position(focus_ + back * shown_distance_);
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
  t.field<&ThirdPersonCamera::camera_radius>("camera_radius",
                                             "least radius kept clear round the camera (its near plane's reach, if more)");
  t.field<&ThirdPersonCamera::rise_pitch>("rise_pitch", "highest pitch the view rises to over scenery in the way");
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
