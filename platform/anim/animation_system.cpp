#include "platform/anim/animation_system.hpp"

#include "platform/anim/animator.hpp"

namespace bw {

void AnimationSystem::after_updates(World& w) {
  const Time& t = w.time();
  for (Animator* a : animators_.snapshot()) {
    if (!a->active_and_enabled()) continue;  // switched off by an earlier animator's event
    a->advance(a->update_mode == AnimatorUpdateMode::unscaled_time ? t.unscaled_delta : t.delta);
  }
}

}  // namespace bw
