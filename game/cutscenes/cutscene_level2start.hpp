#pragma once
#include "game/cutscenes/cutscene_steps.hpp"

namespace brightwood {

// The kitchen opening: three set pieces and a puff of spices.
class cutscene_level2start : public SceneScript {
 public:
  bw::Ref<bw::Object> scene1, scene2, scene3, cam1, spices_particles;
  float wait1 = 0, wait2 = 0, wait3 = 0;

  static void describe(bw::TypeBuilder<cutscene_level2start>& t);

 protected:
  bw::Sequence play() override;
};

}  // namespace brightwood
