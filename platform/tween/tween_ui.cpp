// Tweens of user-interface elements.
#include "platform/tween/property_tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace bw {

Tween& TweenSystem::anchor_move(RectTransform& r, Vec2 p, float d) {
  // Interpolation does not clamp t, so an easing curve that passes 1 overshoots the target: from 0
  // to 100, a fraction of 1.1 gives 110 before the value settles.
  return add(std::make_unique<PropertyTween<RectTransform, Vec2>>(
      r, p, d, [](const RectTransform& x) { return x.anchored_position; },
      [](RectTransform& x, const Vec2& v) { x.anchored_position = v; },
      [](const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }));
}

Tween& TweenSystem::fade(CanvasGroup& g, float alpha, float d) {
  // Writing goes through set_alpha, which clamps to 0..1, so an overshooting curve holds at the
  // limit: fading 0 to 1, a fraction of 1.1 is stored as 1.
  return add(std::make_unique<PropertyTween<CanvasGroup, float>>(
      g, alpha, d, [](const CanvasGroup& x) { return x.alpha(); }, [](CanvasGroup& x, const float& a) { x.set_alpha(a); },
      [](const float& a, const float& b, float t) { return a + (b - a) * t; }));
}

}  // namespace bw
