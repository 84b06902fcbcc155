#pragma once
#include <string>
#include <unordered_map>

#include "platform/anim/motion.hpp"
#include "platform/core/math.hpp"

namespace bw {

class Animator;
class Object;
class World;

// Procedural animation for composed models: parts are found by name under an object with an
// Animator ("leg", "arm", "head", "tail", "ear") and get a draw-time adjustment of their local
// transform, so the parameters the game sets show without touching the scene's transforms.
class Poser {
 public:
  // Recomputes every adjustment at `time` seconds of game time.
  void update(const World& w, double time);
  // Adjustment to apply after the part's local transform; nullptr when the part is unposed.
  const Mat4* adjustment(const Object* o) const {
    if (poses_.empty()) return nullptr;
    auto it = poses_.find(o);
    return it == poses_.end() ? nullptr : &it->second;
  }
  std::size_t posed_parts() const { return poses_.size(); }

 private:
  void pose_model(const Object& root, const Motion& m, double time);
  void pose_part(const Object& part, const Object& root, const Motion& m, double time);

  std::unordered_map<const Object*, Mat4> poses_;
};

}  // namespace bw
