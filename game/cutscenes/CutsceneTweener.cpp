/*
 * Lets the player browse dogs by sending one camera from viewpoint to viewpoint, with index
 * serving as both the viewpoint and the dog id to store. Enabling starts at the first viewpoint
 * and switches the walking controls off. Next and Previous wrap the index and start a transition,
 * and dog_sel stores the choice, wakes the next step and closes the screen.
 */
#include "game/cutscenes/CutsceneTweener.hpp"

#include "game/cutscenes/TransitionTween_record.hpp"
#include "game/cutscenes/cutscene_steps.hpp"
#include "game/gameplay/Gameplay_Script_Handler.hpp"
#include "game/state/Keys.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/record_traits.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/preferences.hpp"
#include "platform/scene/registry.hpp"
#include "platform/tween/tween.hpp"

namespace brightwood {

void CutsceneTweener::on_enable() {
  // Browsing starts at dog 0 on each enable, whatever choice is stored.
  index = 0;
  ChangeCamera();
  // The walking controls come back with whatever step next_trigger starts.
  if (Gameplay_Script_Handler* g = controller(*this, "thirdPersonControl")) kit::set_active(g->thirdPersonControl, false);
}

void CutsceneTweener::ChangeCamera() {
  bw::Object* cam = cameraObject.get();
  // This also catches an empty list, where even index 0 is out of range.
  if (index < 0 || index >= static_cast<int>(CameraTransform.size())) {
    bw::log_warning(object()->path(), ": no camera viewpoint ", index, " (", CameraTransform.size(), " given)");
    return;
  }
  const TransitionTween& view = CameraTransform[static_cast<std::size_t>(index)];
  bw::Object* end = view.endingTransform.get();
  bw::TweenSystem* tw = bw::tweens(*world());
  if (cam == nullptr || end == nullptr || tw == nullptr) return;
  // A transition still running keeps going; the newer one takes over from the next frame.
  tw->sequence()
      .append(tw->move(*cam, end->position(), view.tweenDuration))
      .join(tw->rotate(*cam, end->euler(), view.tweenDuration));
}

void CutsceneTweener::Next() {
  // With three viewpoints, a step from 2 makes 3, which wraps to 0.
  if (++index >= static_cast<int>(CameraTransform.size())) index = 0;
  ChangeCamera();
}

void CutsceneTweener::Previous() {
  if (--index < 0) index = static_cast<int>(CameraTransform.size()) - 1;
  // With no viewpoints the wrap above gives -1, so the index is put back to 0 and ChangeCamera
  // just logs its warning.
  if (index < 0) index = 0;
  ChangeCamera();
}

void CutsceneTweener::dog_sel() {
  // The viewpoint number is stored as the dog id, so reordering the viewpoints changes which dog
  // is chosen. It is written before next_trigger is activated, so that step can read it.
  world()->facility<bw::Preferences>()->set_int(Keys::SelectedDog, index);
  kit::set_active(next_trigger, true);
  kit::set_active(Dogselection_canvas, false);
  object()->set_active(false);
}

void CutsceneTweener::describe(bw::TypeBuilder<CutsceneTweener>& t) {
  using C = CutsceneTweener;
  t.field<&C::cameraObject>("cameraObject", "the camera that travels between the viewpoints");
  t.field<&C::CameraTransform>("CameraTransform", "the viewpoints in browsing order; viewpoint i shows dog i");
  t.field<&C::next_trigger>("next_trigger", "the level's next step, activated when the choice is confirmed");
  t.field<&C::Dogselection_canvas>("Dogselection_canvas", "the choice screen with the browse and select buttons");
  t.handler<&C::ChangeCamera>("ChangeCamera");
  t.handler<&C::Next>("Next");
  t.handler<&C::Previous>("Previous");
  t.handler<&C::dog_sel>("dog_sel");
}

BW_REGISTER_TYPE(CutsceneTweener);

}  // namespace brightwood
