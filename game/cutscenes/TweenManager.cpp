/*
 * Restarts an interface element's slide, scaling and fade on each activation. Each enabled effect
 * first writes its start value and then hands the rest to the world's tween system, so the effects
 * run side by side, each with its own delay and loop switch. An element without a rect transform
 * is left untouched, even if only a scale or fade was asked for.
 */
#include "game/cutscenes/TweenManager.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"

namespace brightwood {

void TweenManager::on_enable() {
  bw::TweenSystem* tw = bw::tweens(*world());
  rect = object()->get<bw::RectTransform>();
  bw::RectTransform* r = rect.get();
  if (tw == nullptr || r == nullptr) return;
  // A new activation starts over: the slide and scale of the last one must not fight this one.
  tw->kill(*r);
  // The slide is tied to the rect transform and the scaling to the object, so each target needs
  // its own kill.
  tw->kill(*object());

  if (isPosition) {
    const bw::Vec2 now = r->anchored_position;
    // An axis that isn't driven keeps its present value at both ends. With isX false, isY true,
    // startY 100 and endY 0, an element at x 40 jumps to (40, 100) and slides to (40, 0).
    r->anchored_position = {isX ? startX : now.x, isY ? startY : now.y};
    tw->anchor_move(*r, {isX ? endX : now.x, isY ? endY : now.y}, duration)
        .set_ease(ease)
        .set_unscaled()
        .set_loops(isLoopable ? bw::endless : 1)
        .set_delay(positionDelay);
  }
  if (isScale) {
    // Written at once rather than after delayDuration, so the element already has its start scale
    // while the tween waits. The `ease` setting is not passed to this tween.
    object()->set_local_scale(bw::Vec3(startScale));
    tw->scale(*object(), bw::Vec3(endScale), duration)
        .set_unscaled()
        .set_delay(delayDuration)
        .set_loops(isScaleLoop ? bw::endless : 1);
  }
  if (isFade)
    if (auto* group = object()->get<bw::CanvasGroup>()) {
      // With startFadeVal 1 and fadeDelay 2, the element is set opaque now and begins to fade two
      // seconds later.
      group->set_alpha(startFadeVal);
      tw->fade(*group, endFadeVal, duration)
          .set_ease(ease)
          .set_delay(fadeDelay)
          .set_loops(isLoop ? bw::endless : 1)
          .set_unscaled();
    }
}

void TweenManager::describe(bw::TypeBuilder<TweenManager>& t) {
  using T = TweenManager;
  t.field<&T::isPosition>("isPosition", "slide the element");
  t.field<&T::isX>("isX", "drive the anchored x");
  t.field<&T::isY>("isY", "drive the anchored y");
  t.field<&T::startX>("startX", "anchored x at the start");
  t.field<&T::endX>("endX", "anchored x at the end");
  t.field<&T::startY>("startY", "anchored y at the start");
  t.field<&T::endY>("endY", "anchored y at the end");
  t.field<&T::positionDelay>("positionDelay", "seconds before the slide");
  t.field<&T::isLoopable>("isLoopable", "repeat the slide without end");
  t.field<&T::isScale>("isScale", "scale the element");
  t.field<&T::startScale>("startScale", "uniform scale at the start");
  t.field<&T::endScale>("endScale", "uniform scale at the end");
  t.field<&T::delayDuration>("delayDuration", "seconds before the scaling");
  t.field<&T::isScaleLoop>("isScaleLoop", "repeat the scaling without end");
  t.field<&T::isFade>("isFade", "fade the element's alpha group (skipped without one)");
  t.field<&T::startFadeVal>("startFadeVal", "alpha at the start");
  t.field<&T::endFadeVal>("endFadeVal", "alpha at the end");
  t.field<&T::fadeDelay>("fadeDelay", "seconds before the fade");
  t.field<&T::isLoop>("isLoop", "repeat the fade without end");
  t.field<&T::duration>("duration", "seconds of each tween");
  t.field<&T::ease>("ease", "curve of the slide and the fade");
}

BW_REGISTER_TYPE(TweenManager);

}  // namespace brightwood
