#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// One camera viewpoint and how long the camera takes to reach it. Shared by the dog stage and
// the camera cutscenes.
class TransitionTween : public bw::Behaviour {
 public:
  // Where the camera goes; empty means this viewpoint's own object.
  bw::Ref<bw::Object> endingTransform;
  float tweenDuration = 1.0f;

  bw::Object* ending() const;

  static void describe(bw::TypeBuilder<TransitionTween>& t);
};

}  // namespace brightwood
