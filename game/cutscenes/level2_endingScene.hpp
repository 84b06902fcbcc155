#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The end of the second story level: three lines, and the dog hangs its head.
class level2_endingScene : public DialogueScene {
 public:
  bw::Ref<bw::Object> scene1, scene2;
  bw::Ref<bw::Object> cam1, cam2, cam3;
  float wait1 = 0, wait2 = 0, wait3 = 0;
  bw::Ref<bw::Animator> dog_anim;

  static void describe(bw::TypeBuilder<level2_endingScene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
