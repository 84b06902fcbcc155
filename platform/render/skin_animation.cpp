#include "platform/render/skin_animation.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/anim/animator.hpp"
#include "platform/anim/motion.hpp"
#include "platform/core/text.hpp"
#include "platform/render/bone_follower.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"

namespace bw {
namespace {

// Clips that loop; the rest play once and hold their last pose (lying down stays down). The
// animator's own clips say nothing here: they were made for poses of scene objects.
bool loops_by_name(std::string_view name) {
  static constexpr std::array<const char*, 6> looping = {"idle", "walk", "run", "talk", "carry", "crawl"};
  const std::string n = lower(name);
  return std::any_of(looping.begin(), looping.end(), [&](const char* l) { return n == l; });
}

// The nearest animator at or above the object.
const Animator* animator_above(const Object* o) {
  for (; o != nullptr; o = o->parent())
    if (const Animator* a = o->get<Animator>()) return a;
  return nullptr;
}

void locomotion(const Model& m, const MeshRenderer& r, float walk, float ground_speed, float scale,
                std::vector<ClipRequest>& out) {
  const int idle = m.find_clip("idle");
  int walk_clip = m.find_clip("walk");
  if (walk_clip < 0) walk_clip = m.find_clip("crawl");
  int run_clip = m.find_clip("run");
  float idle_w = std::max(0.0f, 1 - walk), walk_w = std::max(0.0f, 1 - std::abs(walk - 1)), run_w = std::max(0.0f, walk - 1);
  float walk_speed = r.walk_speed, run_speed = r.run_speed;
  // A clip the model lacks lends its share to the nearest one it has, played faster or slower.
  float walk_rate = 1, run_rate = 1;
  if (run_clip < 0 && walk_clip >= 0) {
    run_clip = walk_clip;
    run_speed = walk_speed;
    run_rate = std::min(2.0f, r.run_speed / std::max(r.walk_speed, 0.1f));
  } else if (walk_clip < 0 && run_clip >= 0) {
    walk_clip = run_clip;
    walk_speed = run_speed;
    walk_rate = std::max(0.5f, r.walk_speed / std::max(r.run_speed, 0.1f));
  }
  // Where the ground speed is known, the feet keep pace with it.
  const float moving = walk_w + run_w;
  if (ground_speed > 0.3f && moving > 0) {
    const float expected = (walk_w * walk_speed + run_w * run_speed) / moving * std::max(scale, 0.01f);
    walk_rate = run_rate = std::clamp(ground_speed / std::max(expected, 0.01f), 0.5f, 2.0f);
  }
  if (idle >= 0 && idle_w > 0) out.push_back({idle, idle_w, true, 1, false});
  if (walk_clip >= 0 && walk_w > 0) out.push_back({walk_clip, walk_w, true, walk_rate, true});
  if (run_clip >= 0 && run_w > 0) out.push_back({run_clip, run_w, true, run_rate, true});
}

// Spread by the golden ratio over the renderers' handles: the same on every run of a scene, so
// screenshots repeat, and neighbours made one after another far apart.
float offset_of(const MeshRenderer& r) {
  const double x = static_cast<double>(r.handle_index()) * 0.6180339887498949;
  return static_cast<float>(x - std::floor(x));
}

Mat4 renderer_matrix(const MeshRenderer& r) { return r.object()->world_matrix() * glm::scale(Mat4(1.0f), r.size); }

}  // namespace

std::vector<ClipRequest> choose_clips(const Model& m, const Animator* a, const MeshRenderer& r, float ground_speed, float scale) {
  std::vector<ClipRequest> out;
  if (a == nullptr) {
    const int c = m.find_clip(r.clip.empty() ? "idle" : r.clip);
    if (c >= 0) out.push_back({c, 1, true});
    return out;
  }
  const std::string& state = a->current_state();
  const std::string name = lower(state);
  if (name != "idle" && name != "walk" && name != "run") {
    if (const int c = m.find_clip(state); c >= 0) {
      // Timed by the state, unless the animator's own clip loops (its time then wraps round).
      const AnimationClip* own = a->clip(state);
      out.push_back({c, 1, loops_by_name(state), 1, false, own != nullptr && own->loop ? -1.0 : a->state_time()});
      return out;
    }
  }
  const Motion motion = read_motion(*a);
  const char* single = motion.lying                         ? "lie"
                       : motion.airborne                    ? "jump"
                       : motion.attacking                   ? "attack"
                       : motion.talking && motion.walk <= 0 ? "talk"
                                                            : nullptr;
  if (single != nullptr) {
    if (const int c = m.find_clip(single); c >= 0) {
      out.push_back({c, 1, loops_by_name(single), 1, false});
      return out;
    }
  }
  locomotion(m, r, motion.walk, ground_speed, scale, out);
  return out;
}

void SkinAnimation::add(MeshRenderer* r) {
  if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.emplace_back(r);
}

void SkinAnimation::remove(MeshRenderer* r) {
  std::erase_if(renderers_, [&](const Ref<MeshRenderer>& x) { return x.get() == r || !x; });
}

void SkinAnimation::add(BoneFollower* f) {
  if (std::find(followers_.begin(), followers_.end(), f) == followers_.end()) followers_.emplace_back(f);
}

void SkinAnimation::remove(BoneFollower* f) {
  std::erase_if(followers_, [&](const Ref<BoneFollower>& x) { return x.get() == f || !x; });
}

void SkinAnimation::after_updates(World& w) {
  driving_.clear();
  const Time& time = w.time();
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    MeshRenderer* r = renderers_[i].get();
    if (r == nullptr || !r->active_and_enabled()) continue;
    const Model* m = r->loaded_model();
    if (m == nullptr || m->skeleton.joints.empty()) continue;
    const Animator* a = animator_above(r->object());
    if (a != nullptr) driving_.insert(a);
    // A disabled animator holds its pose, and so does its model.
    if (a != nullptr && !a->active_and_enabled() && r->skin_matrices() != nullptr) continue;
    SkinState& s = r->skin_state(offset_of(*r));
    double dt = time.delta;
    if (a != nullptr) dt = (a->update_mode == AnimatorUpdateMode::unscaled_time ? time.unscaled_delta : time.delta) * a->speed;
    // How fast the model moves over the ground, from where it was last frame.
    const Object* mover = a != nullptr ? a->object() : r->object();
    const Vec3 at = mover->position();
    if (s.placed && time.delta > 0) {
      // Physics moves things in fixed steps, so one frame's distance jumps about: smoothed over
      // a quarter of a second.
      const Vec3 d = at - s.last_position;
      const float now = std::sqrt(d.x * d.x + d.z * d.z) / static_cast<float>(time.delta);
      const float k = std::min(1.0f, static_cast<float>(time.delta) / 0.25f);
      s.speed = s.speed < 0 ? now : s.speed + (now - s.speed) * k;
    }
    s.last_position = at;
    s.placed = true;
    const float scale = glm::length(Vec3(renderer_matrix(*r)[1]));
    s.player.update(choose_clips(*m, a, *r, s.speed, scale), std::max(dt, 0.0), m->clips);
    s.player.pose(m->skeleton, m->clips, s.pose);
    skin_matrices(m->skeleton, s.pose, s.matrices);
  }
  std::erase_if(renderers_, [](const Ref<MeshRenderer>& x) { return !x; });
  for (const Ref<BoneFollower>& f : followers_)
    if (BoneFollower* b = f.get(); b != nullptr && b->active_and_enabled()) b->follow();
  std::erase_if(followers_, [](const Ref<BoneFollower>& x) { return !x; });
}

}  // namespace bw
