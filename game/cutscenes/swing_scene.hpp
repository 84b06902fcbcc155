#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The dog on the swing, with the walking controls hidden meanwhile.
class swing_scene : public SceneScript {
 public:
  bw::Ref<bw::Animator> swing_anim;
  bw::Ref<bw::Object> dog;
  float wait1 = 0;

  static void describe(bw::TypeBuilder<swing_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
