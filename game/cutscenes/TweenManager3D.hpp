#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
enum class Ease;
}

namespace brightwood {

// Moves a scene object into place (and grows it to its size) each time it is activated.
class TweenManager3D : public bw::Behaviour {
 public:
  bool isPosition = true;
  bool isX = false, isY = true, isZ = true;
  float startX = 0, endX = 0, startY = 0, endY = 0, startZ = 0, endZ = 0;
  bool isScale = false;
  float startScale = 2.0f;
  float duration = 1.0f;
  bw::Ease ease = static_cast<bw::Ease>(0);  // linear

  void on_enable() override;

  static void describe(bw::TypeBuilder<TweenManager3D>& t);

 private:
  bw::Ref<bw::Object> rect;
};

}  // namespace brightwood
