/*
 * Puts an object at its start position and scale on enabling, then tweens both at once over the
 * same duration. The move and the scaling have separate switches, and only the move takes the
 * `ease` curve.
 */
#include "game/cutscenes/TweenManager3D.hpp"

#include "platform/anim/animator.hpp"
#include "platform/scene/registry.hpp"
#include "platform/tween/tween.hpp"

namespace brightwood {

void TweenManager3D::on_enable() {
  rect = object();
  bw::TweenSystem* tw = bw::tweens(*world());
  // Checked before the start values are written, so without a tween system the object keeps its
  // place and scale.
  if (tw == nullptr) return;
  if (isPosition) {
    const bw::Vec3 now = object()->local_position();
    // `now` must be read before this write, as undriven axes use it for both ends. With the
    // default switches, startY 3 and the rest 0, an object at x 5 goes from (5, 3, 0) to (5, 0,
    // 0).
    object()->set_local_position({isX ? startX : now.x, isY ? startY : now.y, isZ ? startZ : now.z});
    tw->local_move(*object(), {isX ? endX : now.x, isY ? endY : now.y, isZ ? endZ : now.z}, duration).set_ease(ease);
  }
  if (isScale) {
    object()->set_local_scale(bw::Vec3(startScale));
    tw->scale(*object(), bw::Vec3(1.0f), duration);
  }
}

void TweenManager3D::describe(bw::TypeBuilder<TweenManager3D>& t) {
  using T = TweenManager3D;
  t.field<&T::isPosition>("isPosition", "move the object");
  t.field<&T::isX>("isX", "drive the local x");
  t.field<&T::isY>("isY", "drive the local y");
  t.field<&T::isZ>("isZ", "drive the local z");
  t.field<&T::startX>("startX", "local x at the start");
  t.field<&T::endX>("endX", "local x at the end");
  t.field<&T::startY>("startY", "local y at the start");
  t.field<&T::endY>("endY", "local y at the end");
  t.field<&T::startZ>("startZ", "local z at the start");
  t.field<&T::endZ>("endZ", "local z at the end");
  t.field<&T::isScale>("isScale", "grow the object from startScale to 1");
  t.field<&T::startScale>("startScale", "uniform scale at the start");
  t.field<&T::duration>("duration", "seconds of both tweens");
  t.field<&T::ease>("ease", "curve of the move");
}

BW_REGISTER_TYPE(TweenManager3D);

}  // namespace brightwood
