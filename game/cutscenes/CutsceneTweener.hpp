#pragma once
#include <vector>

#include "game/cutscenes/TransitionTween.hpp"
#include "platform/scene/describe_fwd.hpp"

namespace brightwood {

// The in-level dog choice: the camera glides between one viewpoint per dog; confirming stores
// the dog shown and hands over to the level's next step.
class CutsceneTweener : public bw::Behaviour {
 public:
  bw::Ref<bw::Object> cameraObject;
  std::vector<TransitionTween> CameraTransform;
  bw::Ref<bw::Object> next_trigger;
  bw::Ref<bw::Object> Dogselection_canvas;

  void on_enable() override;

  void ChangeCamera();
  void Next();
  void Previous();
  void dog_sel();
  int current() const { return index; }

  static void describe(bw::TypeBuilder<CutsceneTweener>& t);

 private:
  int index = 0;
};

}  // namespace brightwood
