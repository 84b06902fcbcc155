#pragma once
#include <string>

#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The dog meets a turtle at the water: four lines between the two, then the next set piece.
class drinking_water_scene : public DialogueScene {
 public:
  bw::Ref<bw::Object> scene1, scene2, scene3, scene4;
  bw::Ref<bw::Object> cam1, cam2, cam3, cam4;
  float wait1 = 0, wait2 = 0;
  bw::Ref<bw::Animator> dog, turtle, flower1, flower2;
  std::string turtle2;  // the turtle's talking controller

  static void describe(bw::TypeBuilder<drinking_water_scene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
