/*
 * Gives the viewpoint a camera transition ends at, falling back on the own object when
 * endingTransform is unset, and registers the two scene-data fields.
 */
#include "game/cutscenes/TransitionTween.hpp"

#include "platform/scene/registry.hpp"

namespace brightwood {

bw::Object* TransitionTween::ending() const { return endingTransform ? endingTransform.get() : object(); }

void TransitionTween::describe(bw::TypeBuilder<TransitionTween>& t) {
  t.field<&TransitionTween::endingTransform>("endingTransform", "the viewpoint the camera moves to (default: this object)")
      .field<&TransitionTween::tweenDuration>("tweenDuration", "seconds the camera takes to get there");
}

}  // namespace brightwood
