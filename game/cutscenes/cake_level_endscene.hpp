#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The cake ends up on the floor: a chain of set pieces and one line.
class cake_level_endscene : public DialogueScene {
 public:
  bw::Ref<bw::Object> scene1, scene2, scene3, scene4, scene5;
  bw::Ref<bw::Object> cam1, cam2;
  float wait1 = 0, wait2 = 0, wait3 = 0, wait4 = 0, wait5 = 0;
  bw::Ref<bw::Object> cake_spilt, dog, audio_kick;
  bw::Ref<bw::Animator> bowl;

  static void describe(bw::TypeBuilder<cake_level_endscene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
