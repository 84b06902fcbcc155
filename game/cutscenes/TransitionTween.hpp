#pragma once
#include "platform/scene/ref.hpp"

namespace bw {
class Object;
}

namespace brightwood {

// One camera viewpoint of a carousel: the camera travels to the world position and orientation
// of `endingTransform` in `tweenDuration` seconds. In scene data:
// {"endingTransform": "#view", "tweenDuration": 3}.
struct TransitionTween {
  bw::Ref<bw::Object> endingTransform;
  float tweenDuration = 3.0f;

  // Its scene-data keys, defined where it is read (the JSON machinery stays out of headers).
  static constexpr const char* record_name = "a camera viewpoint";
  static constexpr auto members();
};

}  // namespace brightwood
