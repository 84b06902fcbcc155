#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The chosen dog runs into the road and is hurt; the woman who helps comes at the end.
class dog_hitting_cutscene : public DogScene {
 public:
  std::vector<bw::Ref<bw::Object>> WayPoint;
  bw::Ref<bw::Object> blood, fade_in_out, female, Dog_Enabler, Boy_throw, scene1, scene2;
  float wait1 = 0, wait2 = 0, wait3 = 0, wait4 = 0;

  static void describe(bw::TypeBuilder<dog_hitting_cutscene>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
