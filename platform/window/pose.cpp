#include "platform/window/pose.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/animation_system.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/text.hpp"
#include "platform/render/skin_animation.hpp"
#include "platform/scene/world.hpp"

namespace bw {
namespace {

Mat4 rotate_x(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(1, 0, 0)); }
Mat4 rotate_y(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 1, 0)); }
Mat4 rotate_z(float degrees) { return glm::rotate(Mat4(1.0f), glm::radians(degrees), Vec3(0, 0, 1)); }

}  // namespace

void Poser::update(const World& w, double time) {
  poses_.clear();
  // The animators that joined the animation system, not a walk of the whole tree; a world
  // without that system (a bare test world) has none to pose.
  const AnimationSystem* system = w.facility<AnimationSystem>();
  if (system == nullptr) return;
  // A skinned model moves with its clips.
  const SkinAnimation* skins = w.facility<SkinAnimation>();
  for (const Animator* a : system->animators()) {
    if (!a->active_and_enabled() || (skins != nullptr && skins->drives(a))) continue;
    pose_model(*a->object(), read_motion(*a), time);
  }
}

void Poser::pose_model(const Object& root, const Motion& m, double time) {
  // Each model keeps its own rhythm so a crowd does not march in step.
  const double offset = static_cast<double>(reinterpret_cast<std::uintptr_t>(&root) % 997) * 0.01;
  // The offset lies between 0 and 9.96 seconds and stays constant while the object keeps its
  // address, so a model's movement does not jump between frames.
  const double t = time + offset;
  Mat4 body(1.0f);
  if (m.lying) {
    // On its side, lifted so the flank rests on the ground rather than through it.
    body = glm::translate(Mat4(1.0f), Vec3(0, 0.15f, 0)) * rotate_z(80.0f);
  } else if (m.airborne) {
    body = glm::translate(Mat4(1.0f), Vec3(0, 0.25f, 0)) * rotate_x(-8.0f);
  } else if (m.walk > 0) {
    // The absolute sine keeps the body from dipping below its resting height. Walk scales both
    // height and rate: 0.03 at 5 radians a second when walking, 0.06 at 10 when running.
    const float bob = 0.03f * m.walk * static_cast<float>(std::abs(std::sin(t * 5.0 * m.walk)));
    body = glm::translate(Mat4(1.0f), Vec3(0, bob, 0));
  }
  // An identity needs no entry; adjustment() then returns nullptr for the root.
  if (body != Mat4(1.0f)) poses_[&root] = body;
  for (const auto& c : root.children()) pose_part(*c, root, m, t);
}

void Poser::pose_part(const Object& part, const Object& root, const Motion& m, double t) {
  if (!part.active_in_hierarchy() || part.get<Animator>() != nullptr) return;  // a nested model poses itself
  const std::string name = lower(part.name());
  const float walk = m.walk;
  const double pace = 6.0 + 3.0 * std::max(0.0f, walk - 1.0f);
  Mat4 adj(1.0f);
  if (contains(name, "leg") || contains(name, "arm")) {
    // Diagonal pairs swing together: front-left with back-right, and arms against the legs.
    const Vec3 p = part.local_position();
    const bool left = p.x<0, front = p.z> 0;
    double phase = (left != front) ? 0.0 : 3.14159265;
    if (contains(name, "arm")) phase += 3.14159265;
    if (m.airborne)
      adj = rotate_x(contains(name, "arm") ? -40.0f : (front ? -35.0f : 35.0f));
    else if (walk > 0)
      adj = rotate_x(static_cast<float>(std::sin(t * pace + phase)) * (22.0f + 8.0f * (walk - 1)));
  } else if (contains(name, "head")) {
    if (m.talking)
      adj = rotate_x(static_cast<float>(std::sin(t * 9.0)) * 9.0f) *
            glm::translate(Mat4(1.0f), Vec3(0, 0.02f * static_cast<float>(std::sin(t * 18.0)), 0));
    else if (m.attacking)
      adj = glm::translate(Mat4(1.0f), Vec3(0, -0.05f, 0.12f)) * rotate_x(15.0f);
    else if (!m.lying)
      adj = rotate_x(static_cast<float>(std::sin(t * 1.3)) * 2.5f);
  } else if (contains(name, "tail")) {
    const float speed = walk > 0 || m.talking ? 14.0f : 7.0f;
    adj = rotate_y(static_cast<float>(std::sin(t * speed)) * 25.0f);
  } else if (contains(name, "ear")) {
    if (m.talking || m.attacking) adj = rotate_x(static_cast<float>(std::sin(t * 12.0)) * 12.0f);
  }
  if (adj != Mat4(1.0f)) poses_[&part] = adj;
  // Parts sit anywhere below the model (a "Body" holding "Head" holding "EarL").
  for (const auto& c : part.children()) pose_part(*c, root, m, t);
}

}  // namespace bw
