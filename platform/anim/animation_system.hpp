#pragma once
#include "platform/anim/animator.hpp"
#include "platform/render/tracked.hpp"
#include "platform/scene/world.hpp"

namespace bw {

// Advances every enabled animator on an active object once a frame, after all updates, so
// parameters set in this frame's updates take effect in the same frame.
class AnimationSystem final : public System {
 public:
  void add(Animator* a) { animators_.add(a); }
  void remove(Animator* a) { animators_.remove(a); }
  std::size_t size() const { return animators_.size(); }
  // The enabled animators, for whatever else follows them each frame (the window's poses).
  std::vector<Animator*> animators() const { return animators_.snapshot(); }

  void after_updates(World& w) override;

 private:
  Tracked<Animator> animators_;
};

}  // namespace bw
