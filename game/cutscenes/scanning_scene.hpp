#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The eye scanner passes and the door opens; switching the scene off gives the controls back.
class scanning_scene : public SceneScript {
 public:
  bw::Ref<bw::Object> laser1, laser2, cam1, cam2;
  bw::Ref<bw::Animator> door;
  float wait1 = 0, wait2 = 0;

  static void describe(bw::TypeBuilder<scanning_scene>& t);

 protected:
  bw::Sequence play() override;
  void stopped() override;
};

}  // namespace brightwood
