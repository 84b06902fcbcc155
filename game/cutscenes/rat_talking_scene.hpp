#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The dog and a rat talk, five lines, the rat having the last word on screen.
class rat_talking_scene : public DialogueScene {
 public:
  bw::Ref<bw::Object> cam1, cam2, cam3;
  float wait1 = 0;
  bw::Ref<bw::Animator> dog, rat;

  static void describe(bw::TypeBuilder<rat_talking_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
