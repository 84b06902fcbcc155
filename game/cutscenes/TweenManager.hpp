#pragma once
#include "platform/scene/describe_fwd.hpp"

namespace bw {
class RectTransform;
enum class Ease;
}  // namespace bw

namespace brightwood {

// Slides, scales and fades an interface element each time it is activated, on real time so a
// paused game still animates its dialogs.
class TweenManager : public bw::Behaviour {
 public:
  bool isPosition = true;
  bool isX = false, isY = true;
  float startX = 0, endX = 0, startY = 0, endY = 0;
  float positionDelay = 0;
  bool isLoopable = false;
  bool isScale = false;
  float startScale = 2.0f, endScale = 1.0f;
  float delayDuration = 0;
  bool isScaleLoop = false;
  bool isFade = false;
  float startFadeVal = 1.0f, endFadeVal = 0.0f;
  float fadeDelay = 0;
  bool isLoop = false;
  float duration = 1.0f;
  bw::Ease ease = static_cast<bw::Ease>(0);  // linear

  void on_enable() override;

  static void describe(bw::TypeBuilder<TweenManager>& t);

 private:
  bw::Ref<bw::RectTransform> rect;
};

}  // namespace brightwood
