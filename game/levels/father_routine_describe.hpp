/*
 * One template registers the fields that the father routines have in common, so each routine's
 * describe() can call it with its own type. The Uses argument states how many waits and scenes the
 * routine has and whether it uses a door or audio; fields beyond that are left unregistered.
 */
#pragma once
// describe() of the father routines' shared fields. Included by .cpp files only.
#include "game/levels/FatherRoutine.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/registry.hpp"

namespace brightwood {

// Defined in a header because each routine instantiates it for its own T; the "template" keyword
// in the calls is needed since t's type depends on T.
template <typename T>
void FatherRoutine::describe_common(bw::TypeBuilder<T>& t, Uses uses) {
  using F = FatherRoutine;
  // The thresholds are cumulative: waits = 3 registers wait1, wait2 and wait3 and skips the rest,
  // so a routine must use its waits from the lowest number up.
  if (uses.waits >= 1) t.template field<&F::wait1>("wait1", "seconds of the routine's first step");
  if (uses.waits >= 2) t.template field<&F::wait2>("wait2", "seconds of a step");
  if (uses.waits >= 3) t.template field<&F::wait3>("wait3", "seconds of a step");
  if (uses.waits >= 4) t.template field<&F::wait4>("wait4", "seconds of a step");
  if (uses.waits >= 5) t.template field<&F::wait5>("wait5", "seconds of a step");
  if (uses.waits >= 6) t.template field<&F::wait6>("wait6", "seconds of a step");
  if (uses.waits >= 7) t.template field<&F::wait7>("wait7", "seconds of a step");
  // Scenes follow the same rule: scenes = 2 registers scene1 and scene2.
  if (uses.scenes >= 1) t.template field<&F::scene1>("scene1", "first cutscene shot");
  if (uses.scenes >= 2) t.template field<&F::scene2>("scene2", "cutscene shot");
  if (uses.scenes >= 3) t.template field<&F::scene3>("scene3", "cutscene shot");
  if (uses.scenes >= 4) t.template field<&F::scene4>("scene4", "cutscene shot");
  if (uses.scenes >= 5) t.template field<&F::scene5>("scene5", "cutscene shot");
  if (uses.scenes >= 6) t.template field<&F::scene6>("scene6", "cutscene shot");
  // These four are registered for every routine, whatever its Uses say.
  t.template field<&F::AI_dad>("AI_dad", "the father as an actor, switched on when he finds the player inside");
  t.template field<&F::dad_cam>("dad_cam", "the camera showing him");
  t.template field<&F::position>("position", "where the father is placed when he finds the player");
  t.template field<&F::timer>("timer", "the level's countdown (TimeScript)");
  if (uses.door) t.template field<&F::door>("door", "the door's animation controller, enabled at its step");
  if (uses.audio) {
    t.template field<&F::audio_source>("audio_source", "plays the first clip at its step (optional)");
    t.template field<&F::audio_clip>("audio_clip", "clips; the first is played");
  }
}

}  // namespace brightwood
