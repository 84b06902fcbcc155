/*
 * Moves a camera rig with its target, on whichever engine tick the active state names. start()
 * finds the target, pivot and holder, builds the default state and tries to select "Normal";
 * afterwards the three tick callbacks all go through tick() to camera_move(). That places and
 * turns the rig, and placement_step() then eases pivot offset, distance and field of view towards
 * activeState. Changing state therefore only swaps activeState, and the picture follows over later
 * ticks.
 */
#include "game/actors/CameraManagerAnim.hpp"

#include <algorithm>
#include <cmath>

#include "game/actors/DeerControllers.hpp"
#include "game/actors/actor_util.hpp"
#include "platform/anim/record_traits.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/registry.hpp"

BW_ENUM_NAMES(brightwood::UpdateType, "update", "late_update", "fixed_update");

// The return type is deduced, so this definition has to stand above the code that calls it.
constexpr auto brightwood::CameraState1::members() {
  using S = CameraState1;
  return std::tuple{bw::record_member("id", &S::id, true),
                    bw::record_member("minAngle", &S::minAngle),
                    bw::record_member("maxAngle", &S::maxAngle),
                    bw::record_member("useDefualtPosition", &S::useDefualtPosition),
                    bw::record_member("pivotPosition", &S::pivotPosition),
                    bw::record_member("useDefualtCameraZ", &S::useDefualtCameraZ),
                    bw::record_member("cameraZ", &S::cameraZ),
                    bw::record_member("useDefualtFov", &S::useDefualtFov),
                    bw::record_member("cameraFov", &S::cameraFov),
                    bw::record_member("updateType", &S::updateType)};
}

namespace bw {
template <>
struct FieldTraits<brightwood::CameraState1> : RecordTraits<brightwood::CameraState1> {};
}  // namespace bw

namespace brightwood {
namespace {

// The caller keeps velocity between calls, one variable per axis. From 0 towards 1 at rest, with
// smooth_time 0.1 and dt 0.02, omega is 20, e about 0.67 and temp -0.4, so the result is about
// 0.06 and velocity rises to about 5.4.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
  // Critically damped spring, as the usual smooth-damp.
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float xx = omega * dt;
  // Approximates exp(-xx) and stays between 0 and 1 for a dt of zero or more, so long frames do
  // not make the spring blow up.
  const float e = 1.0f / (1.0f + xx + 0.48f * xx * xx + 0.235f * xx * xx * xx);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  return target + (change + temp) * e;
}

bw::Quat yaw_rotation(float degrees) { return bw::quat_from_euler(bw::Vec3(0, degrees, 0)); }
bw::Quat tilt_rotation(float degrees) { return bw::quat_from_euler(bw::Vec3(degrees, 0, 0)); }

}  // namespace

void CameraManagerAnim::awake() { singelton = this; }

bw::Camera* CameraManagerAnim::main_camera() const { return object()->get_in_children<bw::Camera>(true); }

// Only active objects count: the first with DeerControllers wins, otherwise the first active one,
// otherwise null.
bw::Object* CameraManagerAnim::find_player() const {
  // Several family members carry the tag; the pet, whose offset the camera reads, comes first.
  bw::Object* any = nullptr;
  for (bw::Object* o : world()->find_all_with_tag("Player")) {
    if (!o->active_in_hierarchy()) continue;
    if (o->get<DeerControllers>() != nullptr) return o;
    if (any == nullptr) any = o;
  }
  return any;
}

void CameraManagerAnim::start() {
  target = find_player();
  bw::Camera* cam = main_camera();
  // The rig is found upwards from the camera: its parent is the holder, the holder's parent the
  // pivot. Without a camera both stay null and the later steps skip them.
  cameraTrans = cam != nullptr ? cam->object()->parent() : nullptr;
  pivot = cameraTrans ? cameraTrans->parent() : nullptr;
  defualtState = CameraState1{};
  defualtState.id = "defualt";
  defualtState.minAngle = -5;
  defualtState.maxAngle = 60;
  defualtState.cameraFov = cam != nullptr ? cam->field_of_view : 60.0f;
  // Read before placement_step() first moves the holder, so states with useDefualtCameraZ return
  // to the distance set in the scene.
  defualtState.cameraZ = cameraTrans ? cameraTrans->local_position().z : 0.0f;
  if (addDefualtAsNormal) {
    // Appended last, and ChangeState() takes the first match, so a "Normal" already in the list
    // wins over this copy.
    cameraStates.push_back(defualtState);
    cameraStates.back().id = "Normal";
  }
  // Set before ChangeState("Normal"), which leaves activeState alone when no such state exists;
  // the default then stays in force.
  activeState = defualtState;
  activeStateID = activeState.id;
  if (lockCursor) bw::log_warning(object()->path(), ": lockCursor true, but the pointer cannot be locked here; it stays free");
  targetUpdate = 2;
  isController = true;
  ChangeState("Normal");
  if (bw::Object* t = target.get())
    if (const auto* pet = t->get<DeerControllers>()) targetPosOffset = pet->CamPositions;
}

// The target is checked on every tick, so a deactivated one is replaced soon, but the rig moves
// only on the state's own tick; otherwise it would ease several times over.
void CameraManagerAnim::tick(UpdateType which) {
  if (!target || !target->active_in_hierarchy()) target = find_player();
  if (activeState.updateType == which) camera_move(static_cast<float>(world()->time().dt()));
}

void CameraManagerAnim::update() { tick(UpdateType::update); }
void CameraManagerAnim::late_update() { tick(UpdateType::late_update); }
void CameraManagerAnim::fixed_update() { tick(UpdateType::fixed_update); }

void CameraManagerAnim::camera_move(float dt) {
  bw::Object* t = target.get();
  // Without a target the last targetPosition remains, and look mode goes on easing towards it.
  if (t != nullptr) targetPosition = t->position() + targetPosOffset;
  bw::Object* rig = object();
  if (isSmoothFollow) {
    if (bw::Object* p = pivot.get()) p->set_local_rotation(tilt_rotation(10));
    if (t != nullptr) {
      bw::Vec3 heading = t->forward();
      heading.y = 0;
      // A target facing straight up or down leaves no flat heading to normalize, so world +z
      // stands in.
      heading = glm::length(heading) > 1e-6f ? glm::normalize(heading) : bw::Vec3(0, 0, 1);
      rig->set_position(t->position());
      const bw::Quat want = glm::quatLookAtLH(heading, bw::Vec3(0, 1, 0));
      // The clamp keeps the blend from overshooting: dt 0.02 turns a tenth of the way, and
      // anything from 0.2 up turns all the way.
      rig->set_rotation(glm::slerp(rig->rotation(), want, std::clamp(5 * dt, 0.0f, 1.0f)));
    }
  } else {
    rig->set_position(glm::mix(rig->position(), targetPosition, std::clamp(dt * moveSpeed, 0.0f, 1.0f)));
    if (!holdCamera) look_step(dt);
  }
  placement_step(dt);
}

void CameraManagerAnim::look_step(float dt) {
  const bw::World& w = *world();
  x = actors::axis(w, "Mouse X") + offsetX;
  y = actors::axis(w, "Mouse Y") + offsetY;
  const float rate = isController ? turnSpeedController : turnSpeed;
  if (turnSmooth > 0) {
    smoothX = smooth_damp(smoothX, x, smoothXvelocity, turnSmooth, dt);
    smoothY = smooth_damp(smoothY, y, smoothYvelocity, turnSmooth, dt);
  } else {
    smoothX = x;
    smoothY = y;
  }
  // Degrees per call: a rate of 5.5 and a smoothed input of 0.2 add 1.1.
  lookAngle += rate * smoothX;
  bool rotate = true;
  if (lookAngle > 360) lookAngle = 0;
  if (lookAngle < -360) {
    lookAngle = 0;
    rotate = false;
  }
  if (rotate) object()->set_rotation(glm::slerp(object()->rotation(), yaw_rotation(lookAngle), std::clamp(5 * dt, 0.0f, 1.0f)));
  tiltAngle -= rate * smoothY;
  // minAngle is negated: the default -5 and 60 hold the tilt between 5 and 60 degrees. A state
  // must keep -minAngle at or below maxAngle, as std::clamp requires.
  tiltAngle = std::clamp(tiltAngle, -activeState.minAngle, activeState.maxAngle);
  if (bw::Object* p = pivot.get()) p->set_local_rotation(tilt_rotation(tiltAngle));
}

void CameraManagerAnim::placement_step(float dt) {
  const float f = std::clamp(5 * dt, 0.0f, 1.0f);
  const CameraState1& s = activeState;
  if (bw::Object* p = pivot.get()) {
    const bw::Vec3 want = s.useDefualtPosition ? defualtState.pivotPosition : s.pivotPosition;
    p->set_local_position(glm::mix(p->local_position(), want, f));
  }
  if (bw::Object* holder = cameraTrans.get()) {
    const float z = CameraCollision(s.useDefualtCameraZ ? defualtState.cameraZ : s.cameraZ);
    bw::Vec3 lp = holder->local_position();
    // Out again smoothly, but in at once: easing in would leave the camera behind the wall
    // for the frames it takes.
    lp.z = glm::mix(lp.z, z, f);
    // Behind the pivot z is negative. With the holder at -5 and a wall allowing -2, a blend of 0.1
    // gives -4.7, which is beyond the wall, so z becomes -2. Going back to -5, -2.3 passes
    // untouched.
    if (z < 0 && lp.z < z) lp.z = z;
    holder->set_local_position(lp);
  }
  if (bw::Camera* cam = main_camera()) {
    float fov = s.useDefualtFov ? defualtState.cameraFov : s.cameraFov;
    // A state that leaves cameraFov at 0 gets 2, so the lens does not close towards zero.
    if (fov < 1) fov = 2;
    cam->field_of_view = glm::mix(cam->field_of_view, fov, f);
  }
  targetUpdate = static_cast<int>(s.updateType);
}

// Returns wantedZ unchanged when there is no pivot or holder, no distance, or no hit. The casts
// run backwards from the pivot, so wantedZ is taken to be negative.
float CameraManagerAnim::CameraCollision(float wantedZ) const {
  const bw::Object* p = pivot.get();
  if (p == nullptr || !cameraTrans) return wantedZ;
  bw::World& w = *world();
  const bw::Vec3 origin = p->position();
  const bw::Vec3 back = -p->forward();
  const float d = std::abs(wantedZ);
  if (d <= 0) return wantedZ;
  // Despite its name the field lists the layers that are hit; -1 converts to all bits set.
  const auto mask = static_cast<std::uint32_t>(ignoreLayers);
  const bw::Object* ignore = target.get();
  float result = wantedZ;
  // For the ray, a wanted -5 with a hit at 3 gives 3 / -1.5 = -2. The sphere's result is then
  // merged with max, which among negative values picks the one nearer the pivot: a sphere hit at
  // 2.6 leaves -2.
  bw::RaycastHit hit;
  // Scenery straight behind: two thirds of the way to it.
  if (bw::raycast(w, origin, back, d, mask, hit, bw::QueryTriggers::ignore, ignore)) result = hit.distance / -1.5f;
  // The near plane is a rectangle round the camera, not a point: a sphere that holds its corners
  // is swept back from the pivot, so a post or a wall beside the way stops the camera before it
  // cuts through the picture, and one beside the pivot does not pull it into the dog's head.
  const bw::Camera* cam = main_camera();
  const float radius = (cam != nullptr ? cam->near_plane_reach() : 0.45f) + 0.05f;
  if (bw::sphere_cast(w, origin, radius, back, d, mask, hit, bw::QueryTriggers::ignore, ignore))
    result = std::max(result, -hit.distance);
  return result;
}

// An unknown id keeps the current state. The id is compared first, so asking for the active state
// again does not copy it anew.
void CameraManagerAnim::ChangeState(std::string id) {
  if (activeState.id == id) return;
  for (const CameraState1& s : cameraStates)
    if (s.id == id) {
      activeState = s;
      activeStateID = s.id;
      return;
    }
}

// The flag has no effect; placement_step() eases every change alike.
void CameraManagerAnim::ChangeState(std::string id, bool) { ChangeState(std::move(id)); }

void CameraManagerAnim::ChangeState(std::string id, bool doSmoothCam, bool iscontroller) {
  isController = iscontroller;
  ChangeState(std::move(id), doSmoothCam);
}

std::optional<CameraState1> CameraManagerAnim::GetState(const std::string& id) const {
  for (const CameraState1& s : cameraStates)
    if (s.id == id) return s;
  return std::nullopt;
}

// The three methods form a cycle: each hides its own button and shows that of the next target,
// main to left to right and back to main. If the chosen target is unset or inactive, tick() falls
// back to find_player().
void CameraManagerAnim::MainCameraON() {
  kit::set_active(l_CamButton, true);
  kit::set_active(m_CamButton, false);
  target = main_Target;
}

void CameraManagerAnim::LeftCameraON() {
  kit::set_active(l_CamButton, false);
  kit::set_active(r_CamButton, true);
  target = left_Target;
}

void CameraManagerAnim::RightCameraON() {
  kit::set_active(m_CamButton, true);
  kit::set_active(r_CamButton, false);
  target = right_Target;
}

// look_step() adds offsetY to the vertical input on every call, so the push lasts until another
// value, such as 0, is set.
void CameraManagerAnim::OnHit(float vale) { offsetY = vale; }

void CameraManagerAnim::describe(bw::TypeBuilder<CameraManagerAnim>& t) {
  using C = CameraManagerAnim;
  t.field<&C::holdCamera>("holdCamera", "freezes the look input (follow mode only)");
  t.field<&C::addDefualtAsNormal>("addDefualtAsNormal", "adds the default state as \"Normal\"");
  t.field<&C::main_Target>("main_Target", "main switchable target");
  t.field<&C::left_Target>("left_Target", "left switchable target");
  t.field<&C::right_Target>("right_Target", "right switchable target");
  t.field<&C::moveSpeed>("moveSpeed", "follow rate in follow mode");
  t.field<&C::turnSpeed>("turnSpeed", "look rate with touch input");
  t.field<&C::turnSpeedController>("turnSpeedController", "look rate with a controller");
  t.field<&C::turnSmooth>("turnSmooth", "smoothing time of the look input, seconds (0: none)");
  t.field<&C::isSmoothFollow>("isSmoothFollow", "trail behind the target instead of following the look input");
  t.field<&C::lockCursor>("lockCursor", "lock and hide the pointer on start");
  t.field<&C::l_CamButton>("l_CamButton", "left target button");
  t.field<&C::r_CamButton>("r_CamButton", "right target button");
  t.field<&C::m_CamButton>("m_CamButton", "main target button");
  t.field<&C::ignoreLayers>("ignoreLayers", "layer mask the pull-in rays hit (-1: all)");
  t.field<&C::cameraStates>("cameraStates", "the named camera states");
  // Bound through a one-argument wrapper because ChangeState is overloaded and its address alone
  // would be ambiguous.
  t.handler<&C::change_state_by_name>("ChangeState");
  t.handler<&C::MainCameraON>("MainCameraON");
  t.handler<&C::LeftCameraON>("LeftCameraON");
  t.handler<&C::RightCameraON>("RightCameraON");
  t.handler<&C::OnHit>("OnHit");
}

BW_REGISTER_TYPE(CameraManagerAnim);

}  // namespace brightwood
